/*
 * Exercises the component that carries game play state between scenes: its starting values, the
 * one instance that survives scene loads, the counters and reset of a run, flagged saving, and
 * text lookup by language. Tests of plain state make a manager as a local variable, while those
 * about the shared instance register scene builders and let SceneManager create it. The fixture
 * gives each test its save folder and resets the shared globals before and after, because
 * instance, language and scenes would otherwise leak from one test into the next.
 */
#include <gtest/gtest.h>

#include <climits>

#include "SaveTestSupport.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/Localize.hpp"
#include "foundation/SaveNotices.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/Locale.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "support/ResetGlobals.hpp"

namespace yorunagi {
namespace {

using platform::GameObject;
using platform::SceneManager;

// Holds the special cases the lookup tests rely on: a second row for Character2, a row whose texts
// are both empty, and a key found only in a later sheet.
Entity_LocalizeNameData NameTable() {
  Entity_LocalizeNameData names;
  names.sheets.push_back(
      {"Entity_LocalizeNameData",
       {{"Character2", "忍者", "Ninja"}, {"Character2", "二番目", "Second"}, {"Stage0001", "", ""}}});
  names.sheets.push_back({"Later", {{"OnlyLater", "後", "Later"}}});
  return names;
}

// Only rank 3 has a row here, so asking for rank 1 shows what a gap in the table looks like.
Entity_LocalizeTextData TextTable() {
  Entity_LocalizeTextData texts;
  texts.sheets.push_back({"Entity_LocalizeTextData",
                          {{"Word_ItemRank3", "上", "Rare"},
                           {"Word_Equip", "装備", "Equip"},
                           {"Word_EquipAll", "全員", "Everyone"},
                           {"Word_LvHard", "難しい", "Hard"}}});
  return texts;
}

class GamePlayManagerTest : public save_test::SaveFolderTest {
 protected:
  // The language is set last, after the globals are reset. TearDown goes backwards through the
  // same steps and leaves the base class, which set up first, until the end.
  void SetUp() override {
    SaveFolderTest::SetUp();
    test_support::ResetGlobals();
    Localize::SetLanguageOverride("ja_JP.UTF-8");
  }
  void TearDown() override {
    Localize::SetLanguageOverride(std::nullopt);
    test_support::ResetGlobals();
    SaveFolderTest::TearDown();
  }
  static void Frame() { SceneManager::Instance().RunFrame(1.0f / 60.0f); }

  // A scene holding one game play state, as every scene that can come first does.
  static void RegisterSceneWithManager(const std::string& sceneName, const std::string& objectName) {
    // The builder runs after this function has returned, so the object name is captured by copy.
    SceneManager::Instance().RegisterBuilder(sceneName, [objectName](std::string&) {
      GameObject::Create(objectName)->AddComponent<GamePlayManager>();
      return true;
    });
  }

  // Managers are given only pointers to these tables, so the tables live in the fixture and stay
  // valid for the whole test body.
  Entity_LocalizeNameData names_ = NameTable();
  Entity_LocalizeTextData texts_ = TextTable();
};

// A new manager is not the same as a reset one: it starts on an Event stage with no next enemies,
// while ResetStageUseData sets Battle and 2.
TEST_F(GamePlayManagerTest, StartsWithTheInitialValues) {
  const GamePlayManager manager;
  EXPECT_EQ(manager.loadStoryType, GamePlayManager::StoryType::Prologue);
  EXPECT_EQ(manager.stageMode, GamePlayManager::StageMode::Stage);
  EXPECT_EQ(manager.stageType, GamePlayManager::StageType::Event);
  EXPECT_EQ(manager.stageEventType, GameUtility::HpUpEvent);
  EXPECT_EQ(manager.waveNum, 1);
  for (int value : {manager.selectStageNo, manager.nextEnemyNum, manager.continueHp, manager.continueSp,
                    manager.stageSoulCount, manager.stageItemCount, manager.onlineChallengeLv, manager.onlineGameLv}) {
    EXPECT_EQ(value, 0);
  }
  EXPECT_FALSE(manager.isMovieAdLoad || manager.isMovieAdReward || manager.isFlgSave);
  // The save holds the game play status as a plain number, so shifting this enum would change what
  // a stored number means.
  EXPECT_EQ(static_cast<int>(GamePlayManager::GamePlayStatus::Ending), 5);
}

TEST_F(GamePlayManagerTest, FirstInstanceSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  EXPECT_EQ(GamePlayManager::Instance(), nullptr);  // the accessor never creates one
  RegisterSceneWithManager("Title", "Services");
  RegisterSceneWithManager("Home", "HomeServices");
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Title"));
  GamePlayManager* first = GamePlayManager::Instance();
  ASSERT_NE(first, nullptr);
  // Values unlike the defaults show later that the state itself came through the scene change, not
  // merely that some manager exists.
  first->selectStageNo = 7;
  first->stageMode = GamePlayManager::StageMode::Disaster;
  Frame();

  SceneManager::Instance().LoadScene("Home");
  // LoadScene does not switch on the spot as LoadSceneNow does, so frames are run before the new
  // scene and the removal of its surplus component are checked.
  Frame();
  Frame();
  ASSERT_EQ(SceneManager::Instance().ActiveSceneName(), "Home");
  EXPECT_EQ(GamePlayManager::Instance(), first);
  EXPECT_EQ(GamePlayManager::Instance()->selectStageNo, 7);
  EXPECT_EQ(GamePlayManager::Instance()->stageMode, GamePlayManager::StageMode::Disaster);
  GameObject* copyObject = GameObject::Find("HomeServices");
  ASSERT_NE(copyObject, nullptr);  // the object stays, only the component went
  EXPECT_EQ(copyObject->GetComponent<GamePlayManager>(), nullptr);
  // The first scene's object is still found by name, so the object survives together with its
  // component.
  EXPECT_EQ(GameObject::Find("Services")->GetComponent<GamePlayManager>(), first);
}

TEST_F(GamePlayManagerTest, SceneFilesPlaceIt) {
  // Makes the type name known, so that the "components" entry in the scene text can create the
  // component.
  GamePlayManager::RegisterComponent();
  for (const char* scene : {"Title", "Home"}) {
    // Only the pointer is captured, which holds up after the loop because it refers to a string
    // literal. Each scene names its object after itself, "TitleServices" or "HomeServices", so the
    // checks can tell which one kept the manager.
    SceneManager::Instance().RegisterBuilder(scene, [scene](std::string& error) {
      const std::string text = std::string(R"({"objects": [{"name": ")") + scene +
                               R"(Services", "components": [{"type": "GamePlayManager"}]}]})";
      return platform::SceneFile::BuildFromText(text, std::string(scene) + ".json", error);
    });
  }
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Title")) << SceneManager::Instance().LastError();
  Frame();
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Home")) << SceneManager::Instance().LastError();
  Frame();
  ASSERT_NE(GamePlayManager::Instance(), nullptr);
  EXPECT_EQ(&GamePlayManager::Instance()->gameObject(), GameObject::Find("TitleServices"));
  EXPECT_EQ(GameObject::Find("HomeServices")->GetComponent<GamePlayManager>(), nullptr);
}

TEST_F(GamePlayManagerTest, ResetStageUseDataStartsARunAndLeavesTheRest) {
  GamePlayManager manager;
  // The fields are first moved away from their reset values, so both a reset that is left out and
  // one too many show up.
  manager.stageType = GamePlayManager::StageType::EndPoint;
  manager.nextEnemyNum = 5;
  manager.waveNum = 4;
  manager.stageSoulCount = 900;
  manager.stageItemCount = 9;
  manager.stageMode = GamePlayManager::StageMode::Online;
  manager.selectStageNo = 3;
  manager.continueHp = 55;
  manager.continueSp = 12;
  manager.isMovieAdReward = true;
  manager.isFlgSave = true;
  manager.onlineChallengeLv = 40;
  // Five fields belong to a run and go back: stage type, next enemies, wave and the two counts.
  // The others must stay; if isFlgSave were cleared too, a pending save would be lost at the start
  // of a run.
  manager.ResetStageUseData();
  EXPECT_EQ(manager.stageType, GamePlayManager::StageType::Battle);
  EXPECT_EQ(manager.nextEnemyNum, 2);
  EXPECT_EQ(manager.waveNum, 1);
  EXPECT_EQ(manager.stageSoulCount, 0);
  EXPECT_EQ(manager.stageItemCount, 0);
  EXPECT_EQ(manager.stageMode, GamePlayManager::StageMode::Online);
  EXPECT_EQ(manager.selectStageNo, 3);
  EXPECT_EQ(manager.continueHp, 55);
  EXPECT_EQ(manager.continueSp, 12);
  EXPECT_TRUE(manager.isMovieAdReward);
  EXPECT_TRUE(manager.isFlgSave);
  EXPECT_EQ(manager.onlineChallengeLv, 40);
}

TEST_F(GamePlayManagerTest, StageGainsStayWithinTheirRanges) {
  struct Case {
    int start;
    int add;
    int soul;
    int items;
  };
  // Souls stay within 0 to 99999 and items within 0 to 99: 98 + 5 gives 103 souls but 99 items,
  // and 3 - 10 gives 0 for both. The INT_MAX case would overflow a plain int sum, so the limit has
  // to hold without forming that sum in an int.
  for (const Case& c : {Case{0, 5, 5, 5}, Case{99990, 20, 99999, 99}, Case{98, 5, 103, 99}, Case{3, -10, 0, 0},
                        Case{99999, INT_MAX, 99999, 99}, Case{0, INT_MIN, 0, 0}}) {
    GamePlayManager manager;
    manager.stageSoulCount = c.start;
    // The item counter starts inside its own range, so a start of 99990 means 99 items.
    manager.stageItemCount = std::min(c.start, 99);
    manager.AddStageSoulCount(c.add);
    manager.AddStageItemCount(c.add);
    EXPECT_EQ(manager.stageSoulCount, c.soul) << c.start << " + " << c.add;
    EXPECT_EQ(manager.stageItemCount, c.items) << c.start << " + " << c.add;
  }
}

TEST_F(GamePlayManagerTest, FlgSaveWritesOnlyWhenPending) {
  GamePlayManager manager;
  SaveData::SetInt("CharacterPoint", 12);
  // Setting a value does not raise the flag by itself, so this call must leave the disk alone.
  manager.FlgSave();
  // FinishSaving comes before each look at the disk, so the result does not depend on when a write
  // completes.
  SaveData::FinishSaving();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  manager.isFlgSave = true;
  manager.FlgSave();
  // The flag drops as soon as the save is handed over, before FinishSaving, so a false flag is no
  // proof that the file was written.
  EXPECT_FALSE(manager.isFlgSave);
  SaveData::FinishSaving();
  ASSERT_TRUE(std::filesystem::exists(SavePath()));
  // With the file removed, a second write would be visible as a new file.
  std::filesystem::remove(SavePath());
  manager.FlgSave();  // second call in a row: nothing written
  SaveData::FinishSaving();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(GamePlayManagerTest, FailedFlgSaveIsTriedAgainAtTheNextOne) {
  // A plain file stands where the save folder should be, so no save file can be created beneath
  // it.
  const std::filesystem::path notAFolder = folder_ / "file";
  save_test::WriteBytes(notAFolder, "x");
  SaveData::SetFolder(notAFolder);
  GamePlayManager manager;
  SaveData::SetInt("CharacterPoint", 12);
  manager.isFlgSave = true;
  // Captured only to keep the expected failure out of the test output; the wording is not checked.
  testing::internal::CaptureStderr();
  manager.FlgSave();
  SaveData::FinishSaving();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SaveNotices::IsFailing());
  // The failed write must not cost the value held in memory, since the retry needs it.
  EXPECT_EQ(SaveData::GetInt("CharacterPoint", 0), 12);

  // Turns the same path into a real folder, so the next attempt can succeed with the save settings
  // unchanged.
  std::filesystem::remove(notAFolder);
  std::filesystem::create_directory(notAFolder);
  testing::internal::CaptureStderr();
  manager.FlgSave();  // nothing new is pending, but the last write failed
  SaveData::FinishSaving();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(SaveNotices::IsFailing());
  EXPECT_TRUE(std::filesystem::exists(notAFolder / SaveData::DefaultFileName()));
}

TEST_F(GamePlayManagerTest, LocalizeCodeIsZeroOnlyForJapanese) {
  const GamePlayManager manager;
  struct Case {
    const char* language;
    int code;
  };
  // Either separator and either letter case count as Japanese. "jv" shares the first letter and
  // must still give 1, so comparing one letter would not do.
  for (const Case& c : {Case{"ja", 0}, Case{"ja_JP.UTF-8", 0}, Case{"ja-JP", 0}, Case{"JA", 0}, Case{"en_US", 1},
                        Case{"fr_FR.UTF-8", 1}, Case{"zh_CN", 1}, Case{"jv", 1}, Case{"C", 1}, Case{"", 1}}) {
    Localize::SetLanguageOverride(c.language);
    EXPECT_EQ(manager.GetLocalizeCode(), c.code) << c.language;
  }
  Localize::SetLanguageOverride(std::nullopt);
  // With the override cleared, the system source decides; passing nullptr afterwards hands the
  // decision back to the platform locale.
  Localize::SetSystemLanguageSource([] { return std::string("ja_JP"); });
  EXPECT_EQ(manager.GetLocalizeCode(), 0);
  Localize::SetSystemLanguageSource([] { return std::string("de_DE"); });
  EXPECT_EQ(manager.GetLocalizeCode(), 1);
  Localize::SetSystemLanguageSource(nullptr);
  EXPECT_EQ(Localize::CurrentLanguage(), platform::Locale::Language());
}

TEST_F(GamePlayManagerTest, LookupsTakeTheFirstRowOfTheFirstSheetInTheDeviceLanguage) {
  GamePlayManager manager;
  manager.localizeNameData = &names_;
  manager.localizeTextData = &texts_;
  EXPECT_EQ(manager.GetLocalizeName("Character2"), "忍者");
  EXPECT_EQ(manager.GetLocalizeText("Word_Equip"), "装備");
  EXPECT_EQ(manager.GetLocalizeName("Stage0001"), "");             // present but empty stays empty
  EXPECT_EQ(manager.GetLocalizeName("OnlyLater"), "OnlyLater");    // later sheets are never read
  EXPECT_EQ(manager.GetLocalizeName("character2"), "character2");  // case-sensitive; a gap shows its key
  EXPECT_EQ(manager.GetLocalizeText("Character2"), "Character2");  // each lookup reads its own table
  // Languages other than Japanese read the English column, so French gets "Ninja".
  Localize::SetLanguageOverride("fr");
  EXPECT_EQ(manager.GetLocalizeName("Character2"), "Ninja");
  EXPECT_EQ(manager.GetLocalizeText("Word_EquipAll"), "Everyone");
}

TEST_F(GamePlayManagerTest, MissingKeyIsReportedOnceInDebugBuilds) {
  GamePlayManager manager;
  manager.localizeTextData = &texts_;
  testing::internal::CaptureStderr();
  // The same key is asked for twice but one line is expected, and none at all when NDEBUG is set;
  // the returned text is the key either way.
  EXPECT_EQ(manager.GetLocalizeText("Word_NotThere"), "Word_NotThere");
  EXPECT_EQ(manager.GetLocalizeText("Word_NotThere"), "Word_NotThere");
  const std::string report = testing::internal::GetCapturedStderr();
#ifndef NDEBUG
  EXPECT_EQ(report, "localisation: no text for key \"Word_NotThere\"\n");
#else
  EXPECT_EQ(report, "");
#endif
}

TEST_F(GamePlayManagerTest, UtilityTextsUseTheLiveInstance) {
  // GameUtility's functions are static and take no manager, so the tables must hang on the
  // instance that the loaded scene makes current.
  SceneManager::Instance().RegisterBuilder("Title", [this](std::string&) {
    auto* manager = GameObject::Create("Services")->AddComponent<GamePlayManager>();
    manager->localizeNameData = &names_;
    manager->localizeTextData = &texts_;
    return true;
  });
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Title"));
  EXPECT_EQ(GameUtility::GetItemRareLvText(3), "<color=orange>【上】</color>");
  // Number 2 is looked up as Character2 and takes the first of its two rows; 9 stands for everyone
  // and uses Word_EquipAll.
  EXPECT_EQ(GameUtility::GetItemEquipCharacterText(2), "【装備】\n忍者");
  EXPECT_EQ(GameUtility::GetItemEquipCharacterText(9), "【装備】\n全員");
  EXPECT_EQ(GameUtility::GetOnlineStageGameLvText(1), "<color=red>【難しい】</color>");
  Localize::SetLanguageOverride("en");
  EXPECT_EQ(GameUtility::GetItemRareLvText(3), "<color=orange>Rare</color>");
  // Rank 1 has neither a row nor a colour, so the bare key appears without tags.
  EXPECT_EQ(GameUtility::GetItemRareLvText(1), "Word_ItemRank1");
  EXPECT_EQ(GameUtility::GetItemEquipCharacterText(2), "Equip:\nNinja");
  // The English level text ends in a space after the closing tag, which the Japanese one does not
  // have.
  EXPECT_EQ(GameUtility::GetOnlineStageGameLvText(1), "<color=red>Hard</color> ");
}

}  // namespace
}  // namespace yorunagi
