#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "FrontendTestScenes.hpp"
#include "foundation/SaveData.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"

namespace yorunagi {
namespace {

// What a player sees of a choice button: whether it answers a tap, its tint and its ring.
struct Look {
  bool tappable = false;
  platform::Color tint;
  float ring = 0.0f;
  platform::Color ringColor;
  bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
  return out << (look.tappable ? "tappable" : "not tappable") << ", ring " << look.ring;
}

class ChoiceMarkTest : public FrontendFixture {
 protected:
  Look LookOf(const std::string& name) {
    Look look;
    auto* button = driver.Get<platform::Button>(name);
    auto* image = driver.Get<platform::Image>(name);
    if (button == nullptr || image == nullptr) {
      ADD_FAILURE() << name << " is not a picture button";
      return look;
    }
    look.tappable = driver.IsInteractable(name);
    look.tint = button->StateTint();
    look.ring = image->borderWidth;
    look.ringColor = image->borderColor;
    return look;
  }
};

// Both choosers of the game mark the current choice alike, and the mark follows a tap.
TEST_F(ChoiceMarkTest, SoundAndGameLevelMarkTheChoiceAlike) {
  struct Chooser {
    const char* scene;
    const char* opener;  // the button that shows the chooser, or empty
    const char* chosen;  // chosen when the scene opens
    const char* other;
  };
  const Chooser choosers[] = {
      {"TitleScene", "TitleOptionButton", "SoundOffButton", "SoundOnButton"},  // the save has sound off
      {"PlayerSelectScene", "", "GameLvHardButton", "GameLvNormalButton"},     // Hard comes chosen
  };
  Set(SaveKeys::SoundFlg, 1);
  WorldStageData clears;
  clears.clearNormalStageList = {103};
  SaveData::Set(SaveKeys::WorldStages(), clears);

  std::optional<Look> firstChosen, firstOther;
  for (const Chooser& c : choosers) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(Open(c.scene));
    if (*c.opener != '\0') {
      ASSERT_TRUE(driver.Click(c.opener));
    }
    const Look chosen = LookOf(c.chosen);
    const Look other = LookOf(c.other);
    EXPECT_FALSE(chosen.tappable);
    EXPECT_TRUE(other.tappable);
    EXPECT_GT(chosen.ring, other.ring);
    // Chosen is never drawn darker than the one on offer.
    EXPECT_GE(chosen.tint.r, other.tint.r);
    if (!firstChosen) {
      firstChosen = chosen;
      firstOther = other;
    } else {
      EXPECT_EQ(chosen, *firstChosen);
      EXPECT_EQ(other, *firstOther);
    }
    ASSERT_TRUE(driver.Click(c.other));
    EXPECT_EQ(LookOf(c.other), chosen);
    EXPECT_EQ(LookOf(c.chosen), other);
  }
}

}  // namespace
}  // namespace yorunagi
