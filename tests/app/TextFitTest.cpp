#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Registration.hpp"
#include "battle/BattlePartController.hpp"
#include "edit/EditParent.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/Locale.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/text/TextRenderer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Text.hpp"
#include "services/LocalizeComponents.hpp"
#include "services/ServiceHost.hpp"
#include "services/backend/EmbeddedBackend.hpp"
#include "services/backend/OnlineBackend.hpp"
#include "stage/StageSandbox.hpp"
#include "stage/StageScene.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

using platform::GameObject;

// A label closer than this to its button's edge reads as clipped.
constexpr float kButtonInset = 10.0f;
// Glyph outlines and rounding may poke out by a pixel or two.
constexpr float kSlack = 2.0f;

std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) path = up->name + "/" + path;
  return path;
}

// Every text of the loaded scenes, shown or not, whose laid-out size is larger than its box
// (or than its button, less an inset). One line per text, so a failure lists them all.
std::vector<std::string> Misfits() {
  std::vector<std::string> found;
  for (const auto& root : platform::SceneManager::Instance().SceneRoots()) {
    // A label that has never been shown has not been given its text yet; give it now, so hidden
    // windows and buttons are judged too.
    for (LocalizeText* label : root->GetComponentsInChildren<LocalizeText>(true)) {
      const auto* text = label->gameObject().GetComponent<platform::Text>();
      if (text != nullptr && text->text.empty()) label->Start();
    }
    for (platform::Text* text : root->GetComponentsInChildren<platform::Text>(true)) {
      const GameObject& object = text->gameObject();
      if (text->text.empty() || object.rectTransform() == nullptr) continue;
      const platform::Vector2 box = object.rectTransform()->Size();
      if (box.x <= 0.0f || box.y <= 0.0f) continue;  // sized by code to its text
      const platform::Vector2 need = text->PreferredSize();
      float width = box.x;
      const GameObject* parent = object.parent();
      // A label on its button (not a caption set beside or under it).
      if (parent != nullptr && parent->GetComponent<platform::Button>() != nullptr &&
          parent->rectTransform() != nullptr && box.x <= parent->rectTransform()->Size().x)
        width = std::min(width, parent->rectTransform()->Size().x - 2.0f * kButtonInset);
      // The font's line box is taller than its letters, so height is judged in lines: a line
      // fits where its letters do, more lines need room for their line boxes.
      platform::TextStyle oneLine = text->Style();
      oneLine.wrapWidth = 0.0f;
      const float lineHeight = platform::TextRenderer::Shared().Measure("Ag", oneLine).y;
      const int lines = lineHeight > 0.0f ? static_cast<int>(std::lround(need.y / lineHeight)) : 1;
      const bool tallEnough =
          lines <= 1 ? static_cast<float>(text->fontSize) <= box.y + kSlack : need.y <= box.y + kSlack;
      if (need.x <= width + kSlack && tallEnough) continue;
      std::ostringstream line;
      line << PathOf(object) << " \"" << text->PlainText() << "\" needs " << need.x << "x" << need.y << " in " << width
           << "x" << box.y;
      found.push_back(line.str());
    }
  }
  return found;
}

// A few items in the bag so the item panel, its info window and the multi-select have content.
void GiveItems(int count) {
  std::vector<ItemData> inventory;
  for (const auto& row : DataTables::Shared().itemData.sheets.front().list) {
    if (static_cast<int>(inventory.size()) >= count) break;
    ItemData item;
    item.itemId = row.ItemId;
    item.itemType = row.ItemType;
    item.itemRareLv = row.RareLv;
    item.equipType = row.EquipType;
    item.normalOption = row.NormalOption;
    item.exOption1 = 3;
    item.exOption2 = 12;
    inventory.push_back(item);
  }
  SaveData::Set(SaveKeys::Inventory(), inventory);
}

struct Walk {
  const char* name;
  const char* scene;
  std::function<void()> prepare;                                       // the save before the scene loads
  std::vector<std::function<void(test_support::SceneDriver&)>> steps;  // each opens something
  bool online = false;                                                 // logged in to a backend first
};

using Step = std::function<void(test_support::SceneDriver&)>;
Step Tap(const std::string& name) {
  return [name](test_support::SceneDriver& driver) { EXPECT_TRUE(driver.Click(name)) << driver.Describe(); };
}

void Played() {
  SaveData::Set(SaveKeys::TutorialFlg, 1);
  SaveData::Set(SaveKeys::GamePlayStatus, 2);
  GiveItems(12);
}

// Opens a world stage at a wave, as the command line does.
std::function<void()> StageAt(int mode, int stageNo, int wave, int bagItems = 12) {
  return [=] {
    Played();
    GiveItems(bagItems);
    StageStartRequest::Current() = StageStartRequest{mode, stageNo, wave, -1, 20};
  };
}

// The stage scene's own windows, opened the way the fight would open them.
Step OnStage(void (StageScene::*open)()) {
  return [open](test_support::SceneDriver& driver) {
    auto* stage = driver.Get<StageScene>("StageScene");
    ASSERT_NE(stage, nullptr) << driver.Describe();
    (stage->*open)();
  };
}

// A player with an account, logged in to a backend of the test's own, as after the home
// scene's online button.
void LoggedIn(const std::filesystem::path& folder, test_support::SceneDriver& driver) {
  Played();
  EmbeddedBackend::Options options;
  options.storeFile = folder / "OnlineBackend.db";
  options.contentFolder = YORUNAGI_SOURCE_ASSETS "/Online";
  options.passwordStrength = server::Credentials::Strength::Minimum;
  auto embedded = std::make_unique<EmbeddedBackend>(options);
  EmbeddedBackend* backend = embedded.get();
  OnlineBackend::Replace(std::move(embedded));
  const std::string user = "textfitplayer001", password = "textfitpassword1";
  SaveData::Set(SaveKeys::OnlineUser(), OnlineUserData{user, password});
  bool registered = false, loggedIn = false;
  backend->RegisterUser(
      user, password, [&] { registered = true; }, [](const BackendError&) {});
  ASSERT_TRUE(driver.WaitForAnswer([&] { return registered; }));
  backend->Login(
      user, password, [&] { loggedIn = true; }, [](const BackendError&) {});
  ASSERT_TRUE(driver.WaitForAnswer([&] { return loggedIn; }));
}

std::vector<Walk> Walks() {
  const int stage = static_cast<int>(GamePlayManager::StageMode::Stage);
  const int online = static_cast<int>(GamePlayManager::StageMode::Online);
  return {
      {"Title",
       "TitleScene",
       nullptr,
       {Tap("TitleOptionButton"), Tap("HelpButton"), Tap("HelpCloseButton"), Tap("CreditButton"),
        Tap("CreditCloseButton"), Tap("TitleOptionCloseButton")}},
      {"Story", "StoryScene", nullptr, {}},
      {"PlayerSelect", "PlayerSelectScene", nullptr, {Tap("SelectRightButton"), Tap("SelectRightButton")}},
      {"HomeTutorial", "HomeScene", nullptr, {Tap("TutorialNextButton"), Tap("TutorialNextButton")}},
      {"Home",
       "HomeScene",
       [] { Played(); },
       {Tap("OptionButton"), Tap("StatisticsButton"), Tap("StatisticsCloseButton"), Tap("OptionCloseButton"),
        Tap("EditButton"), Tap("StatusInfoButton"), Tap("SkillInfoButton"), Tap("SkillTreeButton"),
        Tap("ItemEditButton"), Tap("MultiSelectButton"), Tap("MultiCloseButton"), Tap("SortButton"),
        Tap("SortCloseButton"), Tap("ItemBoxModeButton"), Tap("InventoryModeButton"), Tap("SkillEditButton")}},
      // The header's rewarded-video button as a stage leaves it offered, then its mark once watched.
      {"HomeVideoReward",
       "HomeScene",
       [] { Played(); },
       {Tap("EditButton"),
        [](test_support::SceneDriver& driver) {
          auto* header = driver.Get<EditParent>("EditHeader");
          ASSERT_NE(header, nullptr) << driver.Describe();
          header->movieAdObjects->SetActive(true);
          header->movieAdButton->SetActive(true);
        },
        [](test_support::SceneDriver& driver) { driver.Get<EditParent>("EditHeader")->HideMovieAd(); }}},
      {"StageRoute", "StageScene", StageAt(stage, 1, 1), {OnStage(&StageScene::LoadRootSelectData)}},
      {"StageResult", "StageScene", StageAt(stage, 1, 7), {OnStage(&StageScene::ShowStageResultUI)}},
      {"StageGameOver", "StageScene", StageAt(stage, 1, 2), {OnStage(&StageScene::ShowGameOverUI)}},
      {"StageDropWithFullBag", "StageScene", StageAt(stage, 1, 2, 200), {[](test_support::SceneDriver& driver) {
         auto* battle = driver.Get<BattlePartController>("BattlePart");
         ASSERT_NE(battle, nullptr) << driver.Describe();
         battle->ShowDropItemInfoWindow(DataTables::Shared().itemData.sheets.front().list.front().ItemId);
       }}},
      {"StageOnline", "StageScene", StageAt(online, 1, 1), {}},
      {"GameEnd", "GameEndScene", nullptr, {}},
      {"Online", "OnlineScene", nullptr, {Tap("NewsButton"), Tap("NewsCloseButton"), Tap("EditButton")}, true},
  };
}

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class TextFitTest : public ::testing::TestWithParam<Walk> {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    ServiceHost::Install();
  }
  void TearDown() override {
    platform::Locale::SetOverride("");
    OnlineBackend::Reset();
    StageStartRequest::Current().reset();
    SaveData::UseDefaultFolder();
  }
};

// Opens the scene, then each of its panels and windows in turn, in both languages; after
// every step the texts of the whole scene must fit their boxes.
TEST_P(TextFitTest, EveryTextFitsItsBox) {
  const Walk& walk = GetParam();
  for (const char* lang : {"en", "ja"}) {
    test_support::TempFolder folder{"yorunagi-textfit"};
    test_support::SceneDriver driver;
    SaveData::SetFolder(folder.Path());
    platform::Locale::SetOverride(lang);
    if (walk.prepare) walk.prepare();
    if (walk.online) LoggedIn(folder.Path(), driver);
    ASSERT_TRUE(driver.Load(walk.scene));
    driver.Seconds(1.5f);
    std::set<std::string> reported;
    auto check = [&](const std::string& after) {
      for (const std::string& misfit : Misfits())
        if (reported.insert(misfit).second)
          ADD_FAILURE() << walk.name << " (" << lang << ") " << after << ": " << misfit;
    };
    check("at start");
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
      walk.steps[i](driver);
      driver.Seconds(1.0f);
      check("step " + std::to_string(i + 1));
    }
    OnlineBackend::Reset();
    StageStartRequest::Current().reset();
    SaveData::UseDefaultFolder();
  }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, TextFitTest, ::testing::ValuesIn(Walks()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yorunagi
