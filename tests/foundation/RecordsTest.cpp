/*
 * Checks how the typed save records turn into JSON text and back, and which stored names and
 * defaults the key catalogue gives. Most tests look at one direction at a time: they write through
 * a typed key and read the raw string, or put raw text under a key's stored name and read it
 * through the typed key. One test goes through the disk instead, saving and then reloading before
 * it compares. The expected texts are compared whole, so renaming, reordering or adding a record
 * field makes them fail, as it would change what existing saves look like.
 */
#include <gtest/gtest.h>

#include <set>

#include "SaveTestSupport.hpp"

namespace yorunagi {
namespace {

using RecordsTest = save_test::SaveFolderTest;

TEST_F(RecordsTest, RecordsAreStoredAsTheirFieldsInDeclarationOrder) {
  // A default record is not all zeros: the first slot starts at 1, and fields at their initial
  // value are still written out.
  SaveData::Set(SaveKeys::SkillSettingOf(1), SkillSetting{});
  EXPECT_EQ(SaveData::GetString("SkillSetting1", ""),
            R"({"skillSet1":1,"skillSet2":0,"skillSet3":0,"skillSet4":0,"skillSet5":0,"skillSet6":0})");

  // Three fields are set and the others show their initial values, among them 1 for itemRareLv and
  // itemType and 9 for equipNo and equipType. The list is stored as an object with a single
  // "target" member, not as a bare JSON array.
  ItemData item;
  item.itemGetTime = "2026/12/23 6:34:56";
  item.itemId = 12;
  item.exOption1 = 3;
  SaveData::Set(SaveKeys::Inventory(), std::vector<ItemData>{item});
  EXPECT_EQ(SaveData::GetString("Inventory", ""),
            R"({"target":[{"itemGetTime":"2026/12/23 6:34:56","itemId":12,"itemRareLv":1,"itemType":1,)"
            R"("itemBuildUp":0,"equipNo":9,"equipType":9,"lockType":0,"normalOption":0,"exOption1":3,)"
            R"("exOption2":0,"exOption3":0,"exOption4":0}]})");

  SaveData::Set(SaveKeys::SkillTreeOf(3), SkillTreeData{});
  EXPECT_EQ(SaveData::GetString("SkillTreeData3", ""),
            R"({"openIdList":[],"passiveSkillList":[],"battleSkillList":[1]})");
  // An empty list is written as [] rather than left out, and the repeated 5 stays, so stage lists
  // keep duplicates and order.
  SaveData::Set(SaveKeys::WorldStages(), WorldStageData{{1, 2}, {}, {5, 5}});
  EXPECT_EQ(SaveData::GetString("WorldStageData", ""),
            R"({"clearNormalStageList":[1,2],"clearHardStageList":[],"clearRandomStageList":[5,5]})");
  SaveData::Set(SaveKeys::Statistics(), GameStatistics{1, 2, 3, 4, 5, {7}});
  EXPECT_EQ(SaveData::GetString("GameStatistics", ""),
            R"({"clearCount":1,"totalGetCharacterPoint":2,"totalGetSoul":3,"totalDefeatEnemy":4,"totalGetItem":5,)"
            R"("totalGetItemTypes":[7]})");
  // The quote in the password is escaped once here, because GetString returns the record's own
  // JSON. Writing the file escapes that text a second time, as a string inside the outer lists.
  SaveData::Set(SaveKeys::OnlineUser(), OnlineUserData{"abcdefghijklmna1", "p\"w"});
  EXPECT_EQ(SaveData::GetString("OnlineUserData", ""), R"({"userId":"abcdefghijklmna1","password":"p\"w"})");
}

TEST_F(RecordsTest, EveryRecordRoundTripsThroughTheFile) {
  // The first item moves every number after the id off its initial value, so a field lost on the
  // way would come back different. The second has an empty time text, which must not be mistaken
  // for a missing one.
  const std::vector<ItemData> items = {
      {"2026/01/01 0:00:00", 101, 4, 5, 3, 5, 2, 1, 7, 11, 12, 13, 14},
      {"", 2, 1, 1, 0, 9, 9, 0, 0, 0, 0, 0, 0},
  };
  const SkillSetting loadout{3, 1, 0, 7, 0, 2};
  const SkillTreeData tree{{1001, 1002}, {1002}, {1, 4}};
  const WorldStageData stages{{1, 2, 3, 1003}, {1}, {2, 2}};
  const GameStatistics totals{2, 30, 9999999, 999999, 123, {101, 2}};
  const OnlineUserData account{"user0000000000a1", "secret0000000000"};

  SaveData::Set(SaveKeys::ItemBox(2), items);
  SaveData::Set(SaveKeys::SkillSettingOf(2), loadout);
  SaveData::Set(SaveKeys::SkillTreeOf(2), tree);
  SaveData::Set(SaveKeys::WorldStages(), stages);
  SaveData::Set(SaveKeys::Statistics(), totals);
  SaveData::Set(SaveKeys::OnlineUser(), account);
  ASSERT_TRUE(SaveData::SaveAndWait());
  // Rereads the file and replaces the map, so the comparisons below see what reached the disk and
  // not the values set above.
  SaveData::UpdateSaveData();

  EXPECT_EQ(SaveData::Get(SaveKeys::ItemBox(2)), items);
  EXPECT_EQ(SaveData::Get(SaveKeys::SkillSettingOf(2)), loadout);
  EXPECT_EQ(SaveData::Get(SaveKeys::SkillTreeOf(2)), tree);
  EXPECT_EQ(SaveData::Get(SaveKeys::WorldStages()), stages);
  EXPECT_EQ(SaveData::Get(SaveKeys::Statistics()), totals);
  EXPECT_EQ(SaveData::Get(SaveKeys::OnlineUser()), account);
}

TEST_F(RecordsTest, AbsentKeysReadTheirCatalogueDefaults) {
  // A typed key carries its own default, so these reads pass none.
  EXPECT_EQ(SaveData::Get(SaveKeys::DaysLeft), 3);
  EXPECT_EQ(SaveData::Get(SaveKeys::LastWorldMap), 3);
  EXPECT_EQ(SaveData::Get(SaveKeys::SelectCharacter), 1);
  EXPECT_EQ(SaveData::Get(SaveKeys::CharacterLv), 1);
  EXPECT_EQ(SaveData::Get(SaveKeys::GamePlayStatus), 0);

  const SkillSetting loadout = SaveData::Get(SaveKeys::SkillSettingOf(2));
  EXPECT_EQ(loadout.Slot(1), 1);
  // Slots count from 1 up to and including kSlotCount, unlike a vector index.
  for (int slot = 2; slot <= SkillSetting::kSlotCount; ++slot) EXPECT_EQ(loadout.Slot(slot), 0) << slot;
  EXPECT_EQ(SaveData::Get(SaveKeys::SkillTreeOf(2)).battleSkillList, std::vector<int>{1});
  EXPECT_TRUE(SaveData::Get(SaveKeys::Inventory()).empty());
  EXPECT_EQ(SaveData::Get(SaveKeys::Statistics()), GameStatistics{});
  EXPECT_FALSE(SaveData::Get(SaveKeys::OnlineUser()).HasAccount());
  // Comes after the reads on purpose: had one of them stored its default, its key would be listed
  // here.
  EXPECT_TRUE(SaveData::Keys().empty()) << "reading never writes";
}

TEST_F(RecordsTest, StoredRecordsFromOtherLayoutsReadFieldByField) {
  struct Case {
    const char* stored;
    SkillSetting expected;
  };
  // A field that does not fit falls back alone and the rest of the record is still read. In the
  // third case the text "7" leaves slot 1 at its initial 1, 3.0 is whole and reads as 3, and 2.5
  // has a fraction and leaves slot 3 at 0. INT32_MIN is the lowest value still in range.
  const Case cases[] = {
      {R"({"skillSet2":4})", {1, 4, 0, 0, 0, 0}},                                     // missing fields: initial values
      {R"({"skillSet1":2,"future":[1,{"x":2}],"skillSet6":5})", {2, 0, 0, 0, 0, 5}},  // unknown field ignored
      {R"({"skillSet1":"7","skillSet2":3.0,"skillSet3":2.5})", {1, 3, 0, 0, 0, 0}},   // mistyped fields
      {R"({"skillSet1":4294967297,"skillSet2":-2147483648})", {1, INT32_MIN, 0, 0, 0, 0}},  // out of range
      {R"({})", {}},
  };
  for (const Case& c : cases) {
    // The raw text goes under the same stored name that SkillSettingOf(1) reads.
    SaveData::SetString("SkillSetting1", c.stored);
    EXPECT_EQ(SaveData::Get(SaveKeys::SkillSettingOf(1)), c.expected) << c.stored;
  }

  // Lists are filtered element by element: "x" and 3.5 are dropped, leaving 1 and 4. A list field
  // holding text reads as its initial empty list, and the missing battleSkillList reads as its
  // initial [1].
  SaveData::SetString("SkillTreeData1", R"({"openIdList":[1,"x",3.5,4],"passiveSkillList":"none"})");
  const SkillTreeData tree = SaveData::Get(SaveKeys::SkillTreeOf(1));
  EXPECT_EQ(tree.openIdList, (std::vector<int>{1, 4}));
  EXPECT_TRUE(tree.passiveSkillList.empty());
  EXPECT_EQ(tree.battleSkillList, std::vector<int>{1});

  // The 7 is not an object, so it is skipped without ending the list, and two items remain. The
  // first has no equipNo and gets the initial 9.
  SaveData::SetString("Inventory", R"({"target":[{"itemId":5},7,{"itemId":6,"lockType":1}]})");
  const std::vector<ItemData> items = SaveData::Get(SaveKeys::Inventory());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].itemId, 5);
  EXPECT_EQ(items[0].equipNo, 9);
  EXPECT_EQ(items[1].lockType, 1);
}

TEST_F(RecordsTest, TextThatIsNotTheJsonOfItsTypeReadsTheDefaultAndStaysStored) {
  // The array and the number are valid JSON but not objects, so they count as unreadable just like
  // the cut-off text.
  for (const std::string text : {"", "not json", "[1,2]", "{\"target\":", "42"}) {
    SaveData::SetString("SkillSetting1", text);
    SaveData::SetString("Inventory", text);
    EXPECT_EQ(SaveData::Get(SaveKeys::SkillSettingOf(1)), SkillSetting{}) << text;
    EXPECT_TRUE(SaveData::Get(SaveKeys::Inventory()).empty()) << text;
    // Falling back must not replace the stored text, or a later save would lose it for good.
    EXPECT_EQ(SaveData::GetString("Inventory", ""), text);
  }
}

TEST_F(RecordsTest, CatalogueNamesEveryKeyOnceWithItsStoredName) {
  // Pairs each integer key with the name it is stored under and the value it reads as when absent.
  // Changing a name here would leave the values in existing saves unread.
  const std::pair<IntKey, std::pair<const char*, int>> ints[] = {
      {SaveKeys::GamePlayStatus, {"GamePlayStatus", 0}},
      {SaveKeys::SelectCharacter, {"SelectCharacter", 1}},
      {SaveKeys::LastCharacter, {"LastCharacter", 0}},
      {SaveKeys::GameLv, {"GameLv", 0}},
      {SaveKeys::CharacterLv, {"CharacterLv", 1}},
      {SaveKeys::CharacterExp, {"CharacterExp", 0}},
      {SaveKeys::CharacterPoint, {"CharacterPoint", 0}},
      {SaveKeys::SoulPoint, {"SoulPoint", 0}},
      {SaveKeys::DaysLeft, {"DaysLeft", 3}},
      {SaveKeys::DisasterCount, {"DisasterCount", 0}},
      {SaveKeys::RandomEvent, {"RandomEvent", 0}},
      {SaveKeys::LastWorldMap, {"LastWorldMap", 3}},
      {SaveKeys::EndingFlg, {"EndingFlg", 0}},
      {SaveKeys::PrologueFlg, {"PrologueFlg", 0}},
      {SaveKeys::TutorialFlg, {"TutorialFlg", 0}},
      {SaveKeys::SoundFlg, {"SoundFlg", 0}},
      {SaveKeys::BattleSpeed, {"BattleSpeed", 1}},
      {SaveKeys::AutoSkill, {"AutoSkill", 0}},
  };
  for (const auto& [key, expected] : ints) {
    EXPECT_STREQ(key.name, expected.first);
    EXPECT_EQ(key.absent, expected.second) << key.name;
    EXPECT_EQ(SaveKeys::KindOf(key.name), SaveKeys::Kind::Int) << key.name;
  }
  EXPECT_EQ(SaveKeys::ItemBox(3).name, "ItemBox3");
  EXPECT_EQ(SaveKeys::SkillSettingOf(2).name, "SkillSetting2");
  EXPECT_EQ(SaveKeys::SkillTreeOf(1).name, "SkillTreeData1");
  EXPECT_EQ(SaveKeys::KindOf("ItemBox2"), SaveKeys::Kind::ItemList);
  EXPECT_EQ(SaveKeys::KindOf("SkillTreeData3"), SaveKeys::Kind::SkillTree);
  EXPECT_EQ(SaveKeys::KindOf("OnlineUserData"), SaveKeys::Kind::OnlineUser);
  // Numbered names are known only within their range, so a fourth box has no kind at all.
  EXPECT_FALSE(SaveKeys::KindOf("ItemBox4"));

  std::set<std::string> names;
  // The second member of insert's result is false for a name already in the set, so a duplicate is
  // reported by name.
  for (const SaveKeys::Entry& entry : SaveKeys::All()) EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
  // The sum is 31: the 18 integer keys of the table above and 13 record keys. A key added to the
  // catalogue has to be counted here too.
  EXPECT_EQ(names.size(), 18u + 4u + 6u + 3u);
}

}  // namespace
}  // namespace yorunagi
