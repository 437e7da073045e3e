/*
 * Pins the results of GameUtility's static helpers, largely as tables of input and expected
 * output: enum numbers, picture paths, stage ids, unlocking, weighted draws, random strings and
 * sound requests. Many cases step just outside the known range, where the helpers answer with an
 * empty name or a neutral value instead of failing. Two pieces of shared state need care: queued
 * draws in RandomSource, cleared after each lottery test, and the registered sound players,
 * removed before the list they write to goes out of scope.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/GameUtility.hpp"
#include "platform/core/RandomSource.hpp"

namespace yorunagi {
namespace {

using GU = GameUtility;
using GameLv = GU::GameLv;

// Samples from each enum catch an entry inserted or removed before them. Item and enemy values
// equal the number in their names, while EnemySkillType counts from 0, so Skill68 is 67.
TEST(GameUtilityTest, LongEnumsHaveTheirValues) {
  EXPECT_EQ(static_cast<int>(GU::ItemIdName::Item001_Katana_Mumyo), 1);
  EXPECT_EQ(static_cast<int>(GU::ItemIdName::Item075_Tsue_Genma), 75);
  EXPECT_EQ(static_cast<int>(GU::ItemIdName::Item131_Pet_Chochin), 131);
  EXPECT_EQ(static_cast<int>(GU::ItemIdName::Item139_Pet_Zashikiwarashi), 139);
  EXPECT_EQ(static_cast<int>(GU::EnemyIdName::Enemy001_Chochin), 1);
  EXPECT_EQ(static_cast<int>(GU::EnemyIdName::Event104_Hitotsumenyudo), 104);
  EXPECT_EQ(static_cast<int>(GU::EnemyIdName::Enemy110_Takonyudo), 110);
  EXPECT_EQ(static_cast<int>(GU::EnemySkillType::Skill1_SplashClaw), 0);
  EXPECT_EQ(static_cast<int>(GU::EnemySkillType::Skill68_VenomInk), 67);
  EXPECT_EQ(static_cast<int>(GU::NormalOptionType::MiddleHpUpAndSp), 25);
  EXPECT_EQ(static_cast<int>(GU::ExOptionType::RgPoisonUpLv1), 25);
  EXPECT_EQ(static_cast<int>(GU::ExOptionType::BattleEndHpUpLv1), 50);
  EXPECT_EQ(static_cast<int>(GU::ExOptionType::SkillDamageUpLv3), 56);
  EXPECT_EQ(static_cast<int>(GU::SEType::Wind2), 37);
  EXPECT_EQ(GU::MaxDisasterCount, 3);
}

TEST(GameUtilityTest, PicturePaths) {
  // Numbers are padded to at least three digits and never cut: 7 becomes 007 and 1000 stays 1000.
  // For skills the second argument is the character, which picks the prefix. The raised-stat icons
  // drop the strength word, so MiddleSpiritAtkUp gives "statespiritatkup", while BigParalysis
  // keeps its own picture.
  const std::vector<std::pair<std::string, std::string>> cases{
      {GU::GetItemIconName(7), "ItemIcons/item007"},
      {GU::GetItemIconName(139), "ItemIcons/item139"},
      {GU::GetItemIconName(1000), "ItemIcons/item1000"},
      {GU::GetSkillIconName(15, 3), "SkillIcons/monk_skill015"},
      {GU::GetSkillIconName(1, 1), "SkillIcons/samurai_skill001"},
      {GU::GetSkillIconName(12, 2), "SkillIcons/ninja_skill012"},
      {GU::GetChoiceIcon(GU::HpUpEvent), "ChoiceIcons/choiceicon1"},
      {GU::GetChoiceIcon(GU::DropItemEvent), "ChoiceIcons/choiceicon4"},
      {GU::GetChoiceIcon(GU::BattleEnemy3), "ChoiceIcons/choiceicon5"},
      {GU::GetChoiceIcon(GU::DamageEvent2), "ChoiceIcons/choiceicon6"},
      {GU::GetChoiceCaptionKey(GU::SpUpEvent), "Word_StageRouteSp"},
      {GU::GetChoiceCaptionKey(GU::DamageEvent1), "Word_StageRouteTrap"},
      {GU::GetChoiceCaptionKey(GU::BattleEnemy2), ""},
      {GU::GetStateIconName(BattleStatus::BattleState::BigParalysis), "StateIcons/statebigparalysis"},
      {GU::GetStateIconName(BattleStatus::BattleState::MiddleSpiritAtkUp), "StateIcons/statespiritatkup"},
      {GU::GetStateIconName(BattleStatus::BattleState::HighDefUp), "StateIcons/statedefup"},
  };
  for (const auto& [actual, expected] : cases) {
    EXPECT_EQ(actual, expected);
  }
  // Characters run from 1 to 3, so 0 and 4 are the nearest numbers outside.
  EXPECT_EQ(GU::GetSkillIconName(1, 0), "");
  EXPECT_EQ(GU::GetSkillIconName(1, 4), "");
  EXPECT_EQ(GU::GetChoiceIcon(static_cast<GU::StageEventType>(11)), "");
  EXPECT_EQ(GU::GetChoiceIcon(static_cast<GU::StageEventType>(-1)), "");
  // 17 is one past HighSpiritDefUp, which BattleStatusTest pins at 16.
  EXPECT_EQ(GU::GetStateIconName(static_cast<BattleStatus::BattleState>(17)), "");
}

TEST(GameUtilityTest, CharactersSkillsAndItems) {
  // The character supplies the thousands: skill 3 of character 2 is 2 * 1000 + 3 = 2003. An
  // unknown character adds nothing, so 0 and 4 return the skill number unchanged.
  EXPECT_EQ(GU::GetSkillId(3, 2), 2003);
  EXPECT_EQ(GU::GetSkillId(3, 0), 3);
  EXPECT_EQ(GU::GetSkillId(15, 3), 3015);
  EXPECT_EQ(GU::GetSkillId(1, 4), 1);
  EXPECT_EQ(GU::GetCharacterName(1), "Samurai");
  EXPECT_EQ(GU::GetCharacterName(3), "Monk");
  EXPECT_EQ(GU::GetCharacterName(0), "");
  EXPECT_FLOAT_EQ(GU::GetDefaultAttackSpeed(2), 0.8f);
  EXPECT_FLOAT_EQ(GU::GetDefaultAttackSpeed(1), 1.0f);
  EXPECT_FLOAT_EQ(GU::GetDefaultAttackSpeed(7), 1.0f);
  // Pets 131 to 139 map to templates 0 to 8. Ids outside also give 0, the same as item 131, so a
  // caller cannot recognise a wrong id by the result.
  for (const auto& [itemId, templateNo] : std::map<int, int>{{130, 0}, {131, 0}, {132, 1}, {139, 8}, {140, 0}}) {
    EXPECT_EQ(GU::GetPetTemplateNo(itemId), templateNo) << itemId;
  }
  // Opening and closing tags must exist for the same ranks, or a text would carry an unmatched
  // tag.
  EXPECT_EQ(GU::GetItemRareColorTag(3), "<color=orange>");
  EXPECT_EQ(GU::GetItemRareColorTag(4), "<color=lime>");
  EXPECT_EQ(GU::GetItemRareColorTag(2), "");
  EXPECT_EQ(GU::GetItemRareColorCloseTag(4), "</color>");
  EXPECT_EQ(GU::GetItemRareColorCloseTag(5), "");
  EXPECT_EQ(GU::GetItemRareLvText(0), "");
  EXPECT_EQ(GU::GetItemEquipCharacterText(4), "");
  EXPECT_EQ(GU::GetOnlineStageGameLvText(0), "");
}

TEST(GameUtilityTest, RouteChoices) {
  struct Case {
    int choice;
    GU::StageType stageType;
    int enemies;
  };
  // Choice 4 brings one enemy and 8 brings five, that is, the choice minus 3. The cases on either
  // side, including numbers outside the enum, are Events without enemies.
  const Case cases[] = {
      {0, GU::StageType::Event, 0},  {3, GU::StageType::Event, 0},  {4, GU::StageType::Battle, 1},
      {8, GU::StageType::Battle, 5}, {9, GU::StageType::Event, 0},  {10, GU::StageType::Event, 0},
      {11, GU::StageType::Event, 0}, {-1, GU::StageType::Event, 0},
  };
  for (const Case& c : cases) {
    const auto choice = static_cast<GU::StageEventType>(c.choice);
    EXPECT_EQ(GU::GetStageType(choice), c.stageType) << c.choice;
    EXPECT_EQ(GU::GetChoiceEnemyEventNum(choice), c.enemies) << c.choice;
  }
  EXPECT_FLOAT_EQ(GU::GetDamageEventValue(1), 0.25f);
  EXPECT_FLOAT_EQ(GU::GetDamageEventValue(2), 0.5f);
  EXPECT_FLOAT_EQ(GU::GetDamageEventValue(3), 0.0f);
}

TEST(GameUtilityTest, StageIdsAndLayoutNames) {
  // Neither Normal nor Hard, to show that an unknown level adds no offset: stage 5 stays 5.
  const auto other = static_cast<GameLv>(2);
  // Each kind of stage has its own offsets for Normal and Hard: 1000 and 2000 for plain stages,
  // 1500 and 2500 for random ones, 100 and 200 for disasters, 10000 and 20000 online.
  EXPECT_EQ(GU::GetStageIdByGameLv(5, GameLv::Hard), 2005);
  EXPECT_EQ(GU::GetStageIdByGameLv(5, GameLv::Normal), 1005);
  EXPECT_EQ(GU::GetStageIdByGameLv(5, other), 5);
  EXPECT_EQ(GU::GetRandomStageIdByGameLv(2, GameLv::Normal), 1502);
  EXPECT_EQ(GU::GetRandomStageIdByGameLv(2, GameLv::Hard), 2502);
  EXPECT_EQ(GU::GetDisasterStageIdByGameLv(1, GameLv::Normal), 101);
  EXPECT_EQ(GU::GetDisasterStageIdByGameLv(3, GameLv::Hard), 203);
  EXPECT_EQ(GU::GetOnlineStageIdByGameLv(7, GameLv::Normal), 10007);
  EXPECT_EQ(GU::GetOnlineStageIdByGameLv(7, GameLv::Hard), 20007);
  EXPECT_EQ(GU::GetOnlineStageIdByGameLv(7, other), 7);
  // A stage number no build writes (a tampered save) names no stage instead of overflowing.
  EXPECT_EQ(GU::GetRandomStageIdByGameLv(2147483647, GameLv::Hard), 0);
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int before the
  // minus applies. Adding 10000 to it would not overflow, yet it still gives 0, so the refusal
  // covers more than overflow.
  EXPECT_EQ(GU::GetOnlineStageIdByGameLv(-2147483647 - 1, GameLv::Normal), 0);
  EXPECT_EQ(GU::GetStageLvName(GameLv::Hard), "Hard/Hard_");
  EXPECT_EQ(GU::GetStageLvName(other), "");
  EXPECT_EQ(GU::GetStageModeName(GU::StageMode::Disaster), "Disaster");
  EXPECT_EQ(GU::GetStageModeName(static_cast<GU::StageMode>(4)), "");
}

TEST(GameUtilityTest, RandomStagesOpen) {
  struct Case {
    int stageNo;
    GameLv gameLv;
    int disasterCount;
    bool open;
  };
  // Stage 1 is open with no disasters beaten. One disaster is enough for stage 4 on Normal and
  // stage 5 on Hard, while 5 on Normal stays shut even at three. Stage 0 and an unknown level are
  // closed.
  const Case cases[] = {
      {5, GameLv::Normal, 3, false}, {5, GameLv::Hard, 1, true},    {2, GameLv::Hard, 0, false},
      {1, GameLv::Normal, 0, true},  {1, GameLv::Hard, 0, true},    {4, GameLv::Normal, 1, true},
      {6, GameLv::Hard, 2, false},   {0, GameLv::Normal, 1, false}, {1, static_cast<GameLv>(2), 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GU::CheckOpenRandomStage(c.stageNo, c.gameLv, c.disasterCount), c.open)
        << c.stageNo << " lv " << static_cast<int>(c.gameLv) << " disasters " << c.disasterCount;
  }
  EXPECT_TRUE(GU::CheckOpenRandomStageByNormal(3, 1));
  EXPECT_FALSE(GU::CheckOpenRandomStageByNormal(5, 1));
  EXPECT_TRUE(GU::CheckOpenRandomStageByHard(5, 1));
}

TEST(GameUtilityTest, PickUpEvents) {
  std::set<int> enabled;
  // Walks past both ends and through the gap from 2 to 9, so a number enabled by mistake shows up
  // in the set as well as one left out.
  for (int no = -1; no <= 20; ++no) {
    if (GU::GetPickUpEventEnable(no)) enabled.insert(no);
  }
  EXPECT_EQ(enabled, (std::set<int>{1, 10, 11, 12, 13}));
}

class LotteryTest : public ::testing::Test {
 protected:
  // Fixed draws sit in the shared source, so one left unused would otherwise be handed to a later
  // test.
  void TearDown() override { platform::RandomSource::Shared().ClearFixedDraws(); }
};

TEST_F(LotteryTest, WeightedDrawPicksTheEntryTheDrawFallsInto) {
  struct Case {
    std::vector<int> weights;
    int draw;
    int index;
  };
  // Draws count from 1 to the sum of the weights: with 650 and 350, draws 1 to 650 give index 0
  // and 651 to 1000 give index 1. With 3, 0 and 4, draw 4 passes the first entry's 1 to 3, finds
  // no room in the second and lands in the third.
  const Case cases[] = {
      {{650, 350}, 1, 0},
      {{650, 350}, 650, 0},
      {{650, 350}, 651, 1},
      {{650, 350}, 1000, 1},
      {{0, 5, 0}, 1, 1},
      {{0, 5, 0}, 5, 1},
      {{3, 0, 4}, 4, 2},
      {{7}, 7, 0},
      {{3, -5, 4}, 4, 2},  // a negative weight counts
                           // as 0 and shifts nothing
      {{-5, 10}, 1, 1},
  };
  for (const Case& c : cases) {
    platform::RandomSource::Shared().QueueFixedDraws({c.draw});
    EXPECT_EQ(GU::GetLotteryIndex(c.weights), c.index) << "draw " << c.draw;
  }
}

TEST_F(LotteryTest, NoPositiveWeightMeansNoDraw) {
  // The two forms report the same outcome differently, one through kNoDraw and the other through
  // an empty optional.
  for (const std::vector<int>& weights : {std::vector<int>{}, {0}, {0, 0, 0}, {-3, 0}}) {
    EXPECT_EQ(GU::GetLotteryIndex(weights), GU::kNoDraw);
    EXPECT_EQ(GU::TryLotteryIndex(weights), std::nullopt);
  }
  // Draw 2 of the weights 1 and 1 falls to the second entry, so the optional form is seen to
  // succeed as well.
  platform::RandomSource::Shared().QueueFixedDraws({2});
  EXPECT_EQ(GU::TryLotteryIndex(std::vector<int>{1, 1}), std::optional<std::size_t>(1));
}

TEST(GenRandomStringTest, UniformOverTheAlphabetAndOffTheGameplaySource) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz1234567890";
  EXPECT_EQ(GU::GenRandomString(0), "");
  const std::string text = GU::GenRandomString(36000);
  ASSERT_EQ(text.size(), 36000u);
  std::map<char, int> counts;
  for (char c : text) {
    ASSERT_NE(alphabet.find(c), std::string::npos) << c;
    ++counts[c];
  }
  // Every character of the alphabet has to turn up; the loop below visits only those that did and
  // would not notice an absent one.
  ASSERT_EQ(counts.size(), 36u);
  for (const auto& [c, count] : counts) {
    // 1000 expected; the bounds are over ten standard deviations wide.
    EXPECT_GT(count, 650) << c;
    EXPECT_LT(count, 1350) << c;
  }
  EXPECT_NE(GU::GenRandomString(16), GU::GenRandomString(16));

  auto& shared = platform::RandomSource::Shared();
  // Records the first draw that follows seed 42, then seeds again and makes a string in between;
  // an equal draw afterwards shows that the string took nothing from the shared source.
  shared.Seed(42);
  const int expected = shared.Range(1, 1000000);
  shared.Seed(42);
  const std::string first = GU::GenRandomString(16);
  EXPECT_EQ(shared.Range(1, 1000000), expected);  // no gameplay draw was used up
  shared.Seed(42);
  EXPECT_NE(GU::GenRandomString(16), first);  // nor does the gameplay seed replay a password
}

TEST(SoundRequestTest, RequestsHandTheClipNameToTheRegisteredPlayers) {
  std::vector<std::string> played;
  GU::RequestSE(GU::SEType::Tap1);  // nobody listening yet: nothing happens
  // The music player comes first and the effect player second; the prefixes would reveal a swap.
  // Both lambdas hold a reference to the local list.
  GU::SetSoundPlayers([&](std::string_view name) { played.push_back("bgm:" + std::string(name)); },
                      [&](std::string_view name) { played.push_back("se:" + std::string(name)); });
  GU::RequestSE(GU::SEType::Tap1);
  GU::RequestSE(GU::SEType::StageGameOver);
  GU::RequestSE(GU::SEType::Attack1);
  GU::RequestBGM(GU::BGMType::DisasterBoss1);
  GU::RequestBGM(GU::BGMType::Stage2);
  // 38 is one past Wind2, and -1 and music number 13 are refused as well: none of them may reach a
  // player, so they leave no entry in the list.
  GU::RequestSE(static_cast<GU::SEType>(38));
  GU::RequestSE(static_cast<GU::SEType>(-1));
  GU::RequestBGM(static_cast<GU::BGMType>(13));
  // The players are static state that refers to the local list, so they must be removed before
  // this test returns.
  GU::SetSoundPlayers(nullptr, nullptr);
  // Clip names are not always the enum name in lower case: DisasterBoss1 plays "hyakkiboss1", so
  // renaming an enum entry must leave its clip name alone.
  EXPECT_EQ(played,
            (std::vector<std::string>{"se:tap1", "se:stagegameover", "se:attack1", "bgm:hyakkiboss1", "bgm:stage2"}));
  EXPECT_EQ(GU::GetSEName(GU::SEType::RareItemGet), "rareitemget");
  EXPECT_EQ(GU::GetBGMName(GU::BGMType::Opening), "opening");
}

}  // namespace
}  // namespace yorunagi
