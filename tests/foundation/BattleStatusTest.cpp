/*
 * Checks two rules of BattleStatus: the clamp calls bring HP and SP back between zero and the
 * maximum, and battle states form a list without duplicates, in the order gained.
 */
#include <gtest/gtest.h>

#include "foundation/BattleStatus.hpp"

namespace yorunagi {
namespace {

using State = BattleStatus::BattleState;

TEST(BattleStatusTest, ClampsKeepHpAndSpBetweenZeroAndMaximum) {
  struct Case {
    int value;
    int max;
    int expected;
  };
  // 150 of 100 drops to 100 and -30 rises to 0, while 40 and both limits stay as they are.
  for (const Case& c :
       {Case{150, 100, 100}, Case{100, 100, 100}, Case{40, 100, 40}, Case{0, 100, 0}, Case{-30, 100, 0}}) {
    BattleStatus status;
    status.playerMaxHp = c.max;
    status.playerMaxSp = c.max;
    status.playerHp = c.value;
    status.playerSp = c.value;
    status.CheckPlayerMaxHp();
    status.CheckPlayerMinHp();
    status.CheckPlayerMaxSp();
    status.CheckPlayerMinSp();
    EXPECT_EQ(status.playerHp, c.expected) << c.value;
    EXPECT_EQ(status.playerSp, c.expected) << c.value;
  }
}

TEST(BattleStatusTest, StatesAreHeldOnceInTheOrderGained) {
  BattleStatus status;
  status.AddState(State::Poison);
  status.AddState(State::LowAtkUp);
  status.AddState(State::Poison);
  // Adding Poison a second time neither repeats it nor moves it behind LowAtkUp.
  EXPECT_EQ(status.battleStates, (std::vector<State>{State::Poison, State::LowAtkUp}));
  status.RemoveState(State::Poison);
  EXPECT_FALSE(status.HasState(State::Poison));
  EXPECT_TRUE(status.HasState(State::LowAtkUp));
  // Pins the numbering, so a state inserted earlier in the enum fails here.
  EXPECT_EQ(static_cast<int>(State::HighSpiritDefUp), 16);
}

}  // namespace
}  // namespace yorunagi
