// The generated content against the tables, through the game's own loaders: the fighters'
// and yokai animation sets, every enemy template, every stage layout, route sets, the random
// stage table, event figures and every picture they show.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.hpp"
#include "content/ContentChecks.hpp"
#include "foundation/DataTables.hpp"
#include "foundation/GameUtility.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "rules/BattleCalculator.hpp"

namespace yorunagi::content {
namespace {

using nlohmann::json;
using platform::AnimationSet;
using platform::Resources;

// Turns a list of problems into one text that a test can compare with "". An empty list gives an
// empty string, so a failing EXPECT_EQ prints the problems themselves. Output stops after 20
// lines: 23 problems give the first 20 and then "… and 3 more".
std::string Joined(const Problems& problems) {
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < 20; ++i) text += problems[i] + "\n";
  if (problems.size() > 20) text += fmt::format("… and {} more\n", problems.size() - 20);
  return text;
}

// Adds a test failure when the file cannot be loaded but still returns an empty object, so the
// caller keeps running. Callers that index into the result rely on the file being there.
json LoadOrFail(const std::string& path) {
  std::string error;
  auto document = Resources::LoadJson(path + ".json", error);
  EXPECT_TRUE(document.has_value()) << error;
  return document.value_or(json::object());
}

// Resource paths (without ".json") of every file under an assets folder.
std::vector<std::string> FilesUnder(const std::string& folder) {
  // Walks the folder recursively and returns the paths in the form that LoadOrFail and the scene
  // loader take, relative to the assets root and without extension.
  std::vector<std::string> paths;
  const std::filesystem::path root = Resources::Root();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
    if (entry.path().extension() != ".json") continue;
    // generic_string gives forward slashes on each platform, which is how resource paths are
    // written elsewhere in these tests.
    std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    // The extension was checked above, so the last 5 characters are ".json" and can be cut off.
    paths.push_back(relative.substr(0, relative.size() - 5));
  }
  // Directory iteration has no defined order; sorting keeps failure lists the same from run to
  // run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Fixture that joins the real tables and assets into the ContentIndex the checks take. The tables
// are loaded once for the suite and shared, while the index is built again for each test, because
// googletest creates a new fixture object per test.
class GameContentTest : public ::testing::Test {
 protected:
  // Runs once before the first test. The sprite catalog has to be filled here, because the
  // hasPicture lookup set up later asks that same shared catalog.
  static void SetUpTestSuite() {
    tables_ = new DataTables;
    ASSERT_TRUE(tables_->LoadAll().empty());
    std::string error;
    ASSERT_TRUE(platform::SpriteCatalog::Shared().LoadAll(error)) << error;
  }
  static void TearDownTestSuite() { delete tables_; }

  // Fills the index with lookups that go through the game's own resource classes, so a check sees
  // a file as the game would.
  void SetUp() override {
    index_.tables = tables_;
    const json clips = LoadOrFail("Audio/effects");
    // A clip without a name is entered as "" instead of throwing.
    for (const json& clip : clips["effects"]) index_.soundClips.insert(clip.value("name", ""));
    index_.hasPicture = [](const std::string& path) { return platform::SpriteCatalog::Shared().Has(path); };
    index_.hasResource = [](const std::string& path) { return Resources::Exists(path, ".json"); };
    // The error text is dropped here; the callers in this file see the nullopt and report the path
    // as missing or unreadable.
    index_.loadJson = [](const std::string& path) {
      std::string error;
      return Resources::LoadJson(path + ".json", error);
    };
    index_.loadAnimations = [](const std::string& path, std::string& error) {
      return AnimationSet::TryLoad(path, error);
    };
  }

  template <class Table>
  static const auto& Rows(const Table& table) {
    // Reads the first sheet. at() throws when a table has no sheet, so an unloaded table fails the
    // test instead of passing with no rows.
    return table.sheets.at(0).list;
  }

  // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite. The index of
  // each test holds the same pointer and does not own it.
  static inline DataTables* tables_ = nullptr;
  ContentIndex index_;
};

TEST_F(GameContentTest, FighterAnimationSetsHaveAStatePerSkillWithOneHitPerRate) {
  for (int character : {1, 2, 3}) {
    const std::string path = "BattleAnimations/" + GameUtility::GetCharacterName(character) + "_BattleAnimations";
    std::string error;
    const auto set = AnimationSet::TryLoad(path, error);
    // The set is dereferenced below, so a failed load has to end the test here.
    ASSERT_NE(set, nullptr) << error;
    EXPECT_EQ(Joined(CheckFighterAnimations(*set, character, index_)), "");
  }
}

TEST_F(GameContentTest, EveryYokaiOfTheTablesHasATemplatePerGameLevelThatFitsTheTables) {
  Problems problems;
  // The enemy table drives this test: a row's id and game level together give one template path.
  // Problems are gathered over all rows and compared once at the end, so one run shows the faults
  // of several templates.
  for (const auto& row : Rows(tables_->enemyData)) {
    const std::string path = EnemyTemplatePath(row.EnemyId, row.GameLv);
    const auto document = index_.loadJson(path);
    if (!document) {
      problems.push_back(path + ": missing or unreadable");
      // Without a document there is nothing to check, but the remaining rows still get their turn.
      continue;
    }
    for (auto&& p : CheckEnemyTemplate(*document, path, index_)) problems.push_back(p);
    for (auto&& p : CheckPictures(*document, path, index_)) problems.push_back(p);
  }
  EXPECT_EQ(Joined(problems), "");
}

TEST_F(GameContentTest, EveryStageRowHasItsThreeLayoutsAndAgreesWithThem) {
  Problems problems;
  for (const auto& row : Rows(tables_->stageData)) {
    std::string mode;
    int number = 0, gameLv = 0;
    // An assertion, not a gathered problem, since the expected key and the checks below need the
    // mode, number and level that this call fills in.
    ASSERT_TRUE(SplitStageId(row.StageId, mode, number, gameLv)) << row.StageId;
    // The banner name belongs to this stage: "Stage0003", "RandomStage0002", "DisasterStage0001"…
    const std::string expectedKey = (mode == "Stage" ? "" : mode) + fmt::format("Stage{:04d}", number);
    // For mode "Stage" the prefix is left empty, as "Stage" is already part of the format;
    // otherwise the key would start "StageStage". Mode "Random" with number 2 gives
    // "RandomStage0002".
    if (row.NameKey != expectedKey)
      problems.push_back(fmt::format("stage {}: name key {} is not {}", row.StageId, row.NameKey, expectedKey));
    // Separate from the scheme check above: a key can follow the scheme and still have no row in
    // the name table.
    if (tables_->localizeNameData.FindKey(row.NameKey) == nullptr)
      problems.push_back(fmt::format("stage {}: no name for {}", row.StageId, row.NameKey));
    if (row.Wave < 2) problems.push_back(fmt::format("stage {}: {} waves leave no end point", row.StageId, row.Wave));
    // Loads one layout of the current row and runs the given checker and the picture check on it.
    // The checker is passed as a lambda because the three layout checks take different arguments:
    // battle needs level and wave count, end point the level, event neither.
    const auto check = [&](const std::string& kind, auto checker) {
      const std::string path = LayoutPath(row.StageId, kind);
      const auto document = index_.loadJson(path);
      if (!document) {
        problems.push_back(path + ": missing or unreadable");
        // Leaves just this layout; the other kinds of the same row are still checked.
        return;
      }
      for (auto&& p : checker(*document, path)) problems.push_back(p);
      for (auto&& p : CheckPictures(*document, path, index_)) problems.push_back(p);
    };
    check("Battle",
          [&](const json& d, const std::string& p) { return CheckBattleLayout(d, p, gameLv, row.Wave, index_); });
    check("EndPoint", [&](const json& d, const std::string& p) { return CheckEndPointLayout(d, p, gameLv, index_); });
    check("Event", [&](const json& d, const std::string& p) { return CheckEventLayout(d, p, index_); });
  }
  EXPECT_EQ(Joined(problems), "");
}

TEST_F(GameContentTest, RandomStageTablesDrawOnlyStagesOfTheirGameLevel) {
  const json document = LoadOrFail("StageData/RandomStageData");
  const json& c = document["objects"][0]["components"][0];
  ASSERT_EQ(c.value("type", ""), "RandomStageData");
  // The default -1 lies outside 0 to 100, so a missing rate fails the range check below.
  const int rate = c.value("baseEventRate", -1);
  EXPECT_TRUE(rate >= 0 && rate <= 100) << rate;
  // The suffix selects the pair of fields in the file and the level selects the stage ids, so the
  // Normal table is compared with Normal stages and the Hard table with Hard ones.
  for (auto [suffix, gameLv] :
       {std::pair{"Normal", GameUtility::GameLv::Normal}, std::pair{"Hard", GameUtility::GameLv::Hard}}) {
    const auto weights = c.at(std::string("randomEventWeightTableBy") + suffix).get<std::vector<int>>();
    const auto stages = c.at(std::string("randomEventTableBy") + suffix).get<std::vector<int>>();
    EXPECT_TRUE(Drawable(weights, stages)) << suffix;
    // The file stores stage numbers without a level. GetRandomStageIdByGameLv turns number and
    // level into the id looked up in the stage table, and that row has to exist.
    for (int stage : stages)
      EXPECT_NE(tables_->stageData.FindStage(GameUtility::GetRandomStageIdByGameLv(stage, gameLv)), nullptr)
          << suffix << " random stage " << stage;
  }
}

TEST_F(GameContentTest, EventFiguresAndSheetsShowKnownPicturesAndAnimations) {
  Problems problems;
  const std::vector<std::string> figures = {"HpUpEvent", "SpUpEvent", "HpSpUpEvent", "DropItemEvent", "DamageEvent"};
  for (const std::string& name : figures)
    if (!index_.hasResource("EventObjects/" + name)) problems.push_back("no event figure " + name);
  for (const char* folder : {"EventObjects", "Scenery", "Scenes"})
    for (const std::string& path : FilesUnder(folder))
      for (auto&& p : CheckPictures(LoadOrFail(path), path, index_)) problems.push_back(p);
  std::string error;
  // Support skills and the trap play states of the battle's effect set.
  const auto effects = AnimationSet::TryLoad("EffectAnimations/BattleEffects", error);
  ASSERT_NE(effects, nullptr) << error;
  // Support skills name their animation through BattleCalculator, so the test asks the same
  // function instead of repeating the naming rule.
  for (const auto& row : Rows(tables_->skillData)) {
    if (!row.IsSupport) continue;
    // The id is split into its last three digits and the thousands: 2013 is passed as 13 and 2.
    const std::string state = BattleCalculator::GetSupportSkillAnimeName(row.SkillId % 1000, row.SkillId / 1000);
    // An empty name is accepted and not looked up; any other name must be a state of the effect
    // set.
    if (!state.empty() && effects->Find(state) == nullptr) problems.push_back("no support animation " + state);
  }
  if (effects->Find("DamageEventEffect") == nullptr) problems.push_back("no trap animation DamageEventEffect");
  EXPECT_EQ(Joined(problems), "");
}

// Each broken copy of a real file must be caught, naming the field at fault.
TEST_F(GameContentTest, BrokenContentIsReportedWithItsField) {
  // Real files serve as the starting point, so each case differs from shipped content by its one
  // edit.
  const json enemy = LoadOrFail(EnemyTemplatePath(44, 0));
  const json battle = LoadOrFail(LayoutPath(1020, "Battle"));
  const json endPoint = LoadOrFail(LayoutPath(1020, "EndPoint"));
  // Finds a component by type in the first object, then in that object's direct children, and
  // returns a reference so that an edit changes the document passed in. The explicit json& return
  // type matters: without it the lambda would return a copy and the edit would be lost. An unknown
  // type throws, which fails the test and names the type.
  const auto component = [](json& d, const std::string& type) -> json& {
    json& root = d["objects"][0];
    for (json& c : root["components"])
      if (c["type"] == type) return c;
    if (root.contains("children"))
      for (json& child : root["children"])
        for (json& c : child["components"])
          if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
  };
  // One deliberate fault. The original pointer also decides which check runs, and field is the
  // text that must turn up in the reported problems.
  struct Case {
    const char* what;
    const json* original;
    std::function<void(json&)> breakIt;
    const char* field;
  };
  const Case cases[] = {
      {"a cycle entry 4", &enemy, [&](json& d) { component(d, "Enemy")["attackPatterns"].push_back(4); },
       "attackPatterns"},
      {"a skill without a row", &enemy, [&](json& d) { component(d, "Enemy")["skillList"].push_back(900); },
       "skillList"},
      {"one drop weight too many", &enemy,
       [&](json& d) { component(d, "EnemyDropData")["dropWeightTableForNinja"].push_back(5); },
       "dropWeightTableForNinja"},
      {"a Katana in the Monk's drops", &enemy,
       [&](json& d) { component(d, "EnemyDropData")["dropItemIdTableForMonk"][0] = 1; }, "dropItemIdTableForMonk"},
      {"an unknown picture", &enemy, [&](json& d) { component(d, "SpriteRenderer")["sprite"] = "Enemies/nobody"; },
       "sprite"},
      {"a skill animation with one hit too many", &enemy,
       [&](json& d) { component(d, "Animator")["animationSetPath"] = "EnemyAnimations/Stomp_Attack4_Attack5_2"; },
       "EnemySkillHit"},
      {"all weights zero", &battle,
       [&](json& d) {
         // Zeroing the entries keeps the table as long as its ids, so it is the total that stops
         // being positive.
         for (json& w : component(d, "StageBattleDataController")["enemyWeightTable1"]) w = 0;
       },
       "enemyWeightTable1"},
      {"an enemy without a template", &battle,
       [&](json& d) { component(d, "StageBattleDataController")["enemyIdTable1"][0] = 999; }, "enemyIdTable1"},
      {"a change wave after the end point", &battle,
       [&](json& d) { component(d, "StageBattleDataController")["enemyAppearChangeWaveNo"] = 9; },
       "enemyAppearChangeWaveNo"},
      {"a missing route set", &battle,
       [&](json& d) { component(d, "StageBattleDataController")["rootChoiceEvents"][0] = "StageData/RootChoice/None"; },
       "rootChoiceEvents"},
      {"an empty end point", &endPoint,
       [&](json& d) { component(d, "StageEndPointDataController")["enemyAppearTable"] = json::array(); },
       "enemyAppearTable"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps one edit from leaking into the next.
    json broken = *c.original;
    c.breakIt(broken);
    Problems problems;
    // Comparing addresses, not contents, tells which file the case started from.
    if (c.original == &enemy) {
      problems = CheckEnemyTemplate(broken, "broken", index_);
      for (auto&& p : CheckPictures(broken, "broken", index_)) problems.push_back(p);
    } else if (c.original == &battle) {
      // Level 0 and 8 waves are passed by hand in place of a stage row; the case that moves the
      // change wave to 9 relies on that 8.
      problems = CheckBattleLayout(broken, "broken", 0, 8, index_);
    } else {
      problems = CheckEndPointLayout(broken, "broken", 0, index_);
    }
    // A check that stays silent has missed the fault, so the test stops here; the next line then
    // makes sure the right field is named.
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_NE(Joined(problems).find(c.field), std::string::npos) << c.what << ": " << Joined(problems);
  }

  // A fighter skill whose finishing hit is gone, and one whose end comes before its last hit.
  std::string error;
  const auto samurai = AnimationSet::TryLoad("BattleAnimations/Samurai_BattleAnimations", error);
  ASSERT_NE(samurai, nullptr) << error;
  // Applies an edit to one state of a copied set, leaving the loaded set intact for the next call,
  // and returns the joined report. If the state were absent, nothing would be edited and the
  // expected message would not appear.
  const auto brokenSkill = [&](const std::function<void(std::vector<platform::AnimationEvent>&)>& breakIt) {
    platform::AnimationSet copy = *samurai;
    for (auto& state : copy.states)
      if (state.name == "Samurai_AttackSkill7") breakIt(state.events);
    return Joined(CheckFighterAnimations(copy, 1, index_));
  };
  EXPECT_NE(brokenSkill([](auto& events) {
              auto last =
                  std::find_if(events.rbegin(), events.rend(), [](auto& e) { return e.function == "PlayerSkillHit"; });
              // Converts the reverse iterator to a forward one for erase. base() points one
              // element further on, so the iterator is advanced first: with the last hit at index
              // 4, last.base() is index 5 and std::next(last).base() is index 4.
              events.erase(std::next(last).base());
            }).find("4 hits for 5 damage rates"),
            std::string::npos);
  // Swapping the first and last events moves the end event away from its required place at the
  // end.
  EXPECT_NE(brokenSkill([](auto& events) { std::swap(events.front(), events.back()); }).find("SkillAnimeEnd"),
            std::string::npos);
}

// Every template also loads through the scene loader (fields, references and types checked there).
TEST_F(GameContentTest, EveryTemplateLoadsThroughTheSceneLoader) {
  // Has to come first, as both the Has query and the template loader below depend on the
  // registered types.
  RegisterAllComponents();
  // A set, so a type used by many templates is named once in the final message.
  std::set<std::string> missing;
  int loaded = 0;
  std::vector<std::string> failures;
  for (const char* folder : {"EnemyObjects", "StageData", "EventObjects", "Scenery"}) {
    for (const std::string& path : FilesUnder(folder)) {
      const json document = LoadOrFail(path);
      if (!document.contains("objects")) continue;  // a data file (route set), not a template
      bool complete = true;
      // Recurses through the children at any depth. It is a std::function because a plain lambda
      // has no name by which to call itself.
      std::function<void(const json&)> types = [&](const json& object) {
        for (const json& c : object.value("components", json::array()))
          if (!platform::ComponentRegistry::Has(c.value("type", ""))) {
            missing.insert(c.value("type", ""));
            complete = false;
          }
        for (const json& child : object.value("children", json::array())) types(child);
      };
      for (const json& object : document["objects"]) types(object);
      // A template with an unregistered type is already covered by the missing list; loading it
      // too would report the same cause twice.
      if (!complete) continue;
      std::string error;
      if (platform::SceneFile::LoadTemplate(path, error) == nullptr) failures.push_back(error);
      // Counts the templates tried, including those whose load failed.
      ++loaded;
    }
  }
  EXPECT_EQ(Joined(failures), "");
  std::string names;
  for (const std::string& name : missing) names += " " + name;
  EXPECT_EQ(names, "") << "templates use component types the game does not register";
  // Guards against an empty pass: with no template found, the checks above would hold without
  // having tested anything.
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace yorunagi::content
