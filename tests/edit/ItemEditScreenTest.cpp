// Pictures of the item panel for a person to look at: set YORUNAGI_SCREENSHOT_DIR (with a display,
// e.g. under Xvfb) and YORUNAGI_SCREENSHOT_LANG ("ja" or "en"); without them the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "edit/EditComponents.hpp"
#include "edit/ItemEditController.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/motion/MotionComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/LocalizeComponents.hpp"
#include "support/SceneDriver.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi {
namespace {

// Walks the item panel through its main views and saves a picture of each. It fills a temporary
// save with varied items, starts the engine, loads the panel and then clicks from the info window
// to the build-up modal and on to the multi-sale. Each view is written by the shot helper, which
// asks for a capture and runs one frame. The clicks form one continuous path, so each picture
// depends on the steps before it. Apart from the capture errors and whether the clicks land, the
// result is judged by eye.
constexpr const char* kHost = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "backgroundColor": "#101426ff"}]},
  {"name": "Services", "components": [{"type": "GamePlayManager"}]},
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "EditPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -110], "anchoredPosition": [0, 30]},
     "components": [{"type": "Image", "color": "PanelDeep", "cornerRadius": 26, "borderWidth": 3, "borderColor": "GoldSoft"}],
     "children": [{"name": "ItemEditUI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, -140], "anchoredPosition": [0, -40]},
                   "children": [{"template": "UI/Edit/ItemEdit"}]}]}
  ]}
]})";

TEST(ItemEditScreenTest, PicturesOfTheGridInfoWindowAndModals) {
  const char* dir = std::getenv("YORUNAGI_SCREENSHOT_DIR");
  // The skip comes before any override or engine start, so there is nothing to restore.
  if (dir == nullptr) GTEST_SKIP() << "set YORUNAGI_SCREENSHOT_DIR to take the pictures";
  const char* lang = std::getenv("YORUNAGI_SCREENSHOT_LANG");
  const std::string language = lang != nullptr ? lang : "en";
  test_support::TempFolder folder{"yorunagi-itemshots"};
  test_support::SceneDriver driver;
  platform::RegisterEngineComponents();
  platform::RegisterMotionComponents();
  GamePlayManager::RegisterComponent();
  RegisterLocalizeComponents();
  RegisterEditComponents();
  Localize::SetLanguageOverride(language);
  SaveData::SetFolder(folder.Path());
  std::vector<ItemData> inventory;
  // A full grid of every kind and rank: weapons of the three characters, clothes, gauntlets, souls, pets.
  for (int id : {1, 2, 3, 22, 23, 24, 43, 44, 45, 61, 62, 63, 76, 83, 90, 96, 101, 106, 111, 116, 121, 127, 133, 137}) {
    const auto* row = DataTables::Shared().itemData.FindItem(id);
    // An id missing from the table is passed over, which leaves the grid one cell short and moves
    // later items forward.
    if (row == nullptr) continue;
    ItemData item;
    item.itemId = id;
    item.itemType = row->ItemType;
    item.itemRareLv = row->RareLv;
    item.equipType = row->EquipType;
    // The remainders spread the badges over the grid without a hand-written list. Id 24 gets
    // build-up 0, a lock and both options; id 23 gets build-up 2, no lock and no options.
    item.itemBuildUp = id % 3;
    item.lockType = id % 4 == 0 ? 1 : 0;
    item.normalOption = row->NormalOption;
    item.exOption1 = id % 2 == 0 ? 3 : 0;
    item.exOption2 = id % 2 == 0 ? 12 : 0;
    inventory.push_back(item);
  }
  inventory[0].equipNo = 1;
  SaveData::Set(SaveKeys::Inventory(), inventory);
  // Must cover at least one build-up of the item in GridItem1, or the sparkle picture would have
  // no effect to show.
  SaveData::Set(SaveKeys::SoulPoint, 12345);
  std::string error;
  // The engine must be running before the captures, because each picture is made by one of its
  // frames.
  ASSERT_TRUE(platform::Engine::Instance().Start(false, "Yorunagi", error)) << error;
  ASSERT_TRUE(driver.LoadFromText(kHost, "item-shots.json"));
  driver.Frames(1);
  driver.Get<ItemEditController>("ItemEdit")->Initialize();
  driver.Get<ItemEditController>("ItemEdit")->ItemShinyEffectAnimationPlay();
  // The request has to come before the frame, which carries it out, and the error can be read only
  // after that. With the name "info" and English the file is item-info-en.png.
  auto shot = [&](const std::string& name) {
    platform::Engine::Instance().RequestCapture(std::string(dir) + "/item-" + name + "-" + language + ".png");
    platform::Engine::Instance().Frame(platform::GameTime::kFixedStep);
    EXPECT_EQ(platform::Engine::Instance().LastCaptureError(), "");
  };
  driver.Frames(2);
  ASSERT_TRUE(driver.Click("GridItem1"));
  shot("info");
  ASSERT_TRUE(driver.Click("ItemInfoBuildUpButton"));
  shot("buildup");
  ASSERT_TRUE(driver.Click("ItemModalBuildUpButton"));
  // Stops partway through the effect, so the picture catches the sparkle before it hides.
  driver.Seconds(0.2f);
  shot("sparkle");
  // The modal covers the controls under it, so it is closed before the info window.
  ASSERT_TRUE(driver.Click("ModalCloseButton"));
  ASSERT_TRUE(driver.Click("ItemInfoCloseButton"));
  ASSERT_TRUE(driver.Click("MultiSelectButton"));
  // With every id found, this cell holds id 3 and GridItem5 holds id 24. Id 24 is locked, since 24
  // % 4 is 0, and a locked cell is not taken into the selection; the picture shows both cases.
  ASSERT_TRUE(driver.Click("GridItem2"));
  ASSERT_TRUE(driver.Click("GridItem5"));
  shot("multi");
  ASSERT_TRUE(driver.Click("MultiSellButton"));
  shot("multisell");
  // The scene is cleared while the engine still runs, and only then is the engine shut down. There
  // is no fixture here, so the language and save folder are restored by hand as well.
  platform::SceneManager::Instance().Reset();
  platform::Engine::Instance().Shutdown();
  Localize::SetLanguageOverride(std::nullopt);
  SaveData::UseDefaultFolder();
}

}  // namespace
}  // namespace yorunagi
