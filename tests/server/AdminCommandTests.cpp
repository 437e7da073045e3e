/*
 * Runs the admin commands inside the test process and checks their exit codes, their messages and
 * what the store holds afterwards. The fixture gives each test its own database and a folder for
 * input files; a test writes a file, runs a command on it and reads the store back. Expected codes
 * are 0 for success, 1 for refused input or an unknown account, and 2 for an unknown command. The
 * last test seeds the shipped defaults directly, without a command.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestStores.hpp"
#include "server/AdminCommands.hpp"
#include "server/TitleContent.hpp"

namespace yorunagi::server::testing {
namespace {

class AdminCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string skipReason;
    database = TestDatabase::Create(StoreKind::Sqlite, skipReason);
    store = database->Open();
    // The process id keeps test processes running side by side out of each other's files.
    folder = std::filesystem::temp_directory_path() / ("yn-admin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string Write(const std::string& name, const std::string& text) {
    const auto path = folder / name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // command reads it. A file of the same name is overwritten.
    std::ofstream(path) << text;
    return path.string();
  }
  // Empties both streams first, so a test sees only the output of its latest command, and returns
  // the exit code.
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunAdminCommand(*store, args, out, err);
  }

  std::unique_ptr<TestDatabase> database;
  // Members are destroyed in reverse order, so the store goes before the database it was opened
  // from.
  std::unique_ptr<Store> store;
  std::filesystem::path folder;
  std::ostringstream out, err;
};

TEST_F(AdminCommand, PublishesTitleDataKeepingTextAndWritingJsonValuesAsText) {
  const auto file =
      Write("title.json", R"({"PickUpImageNo":"10","StageList":{"keys":["a"],"values":[{"stageNo":1}]}})");
  ASSERT_EQ(Run({"publish-title-data", file}), 0) << err.str();
  const auto data = store->TitleData({"PickUpImageNo", "StageList"});
  // The JSON string is stored as its bare text, 10 without quotes. The object below is stored as
  // JSON text and parsed again, which keeps spacing out of the comparison.
  EXPECT_EQ(data.at("PickUpImageNo"), "10");
  EXPECT_EQ(nlohmann::json::parse(data.at("StageList"))["values"][0]["stageNo"], 1);
}

TEST_F(AdminCommand, BrokenFilesChangeNothingAndSayWhy) {
  store->PublishTitleData({{"PickUpImageNo", "1"}});
  store->PublishNews({{"Kept", "Body", 1}});
  // Well-formed JSON, but nested 100,000 arrays deep; it must be refused just like a syntax error.
  const std::string deep = R"({"Deep":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  // Besides the syntax error there is a list where an object is needed, and keys with a null
  // character or a tab. The raw strings leave those escapes for the JSON parser to decode.
  for (const std::string& text : {std::string("{broken"), std::string("[1,2]"), deep,
                                  std::string(R"({"a\u0000b":"1"})"), std::string(R"({"tab\tkey":"1"})")}) {
    EXPECT_EQ(Run({"publish-title-data", Write("bad.json", text)}), 1);
    EXPECT_NE(err.str().find("bad.json"), std::string::npos);
  }
  EXPECT_EQ(Run({"publish-news", Write("news.json", R"([{"title":"No body"}])")}), 1);
  EXPECT_NE(err.str().find("entry 0"), std::string::npos);
  EXPECT_EQ(Run({"publish-news", (folder / "missing.json").string()}), 1);
  // Values published before the failures must survive all of them.
  EXPECT_EQ(store->TitleData({"PickUpImageNo"}).at("PickUpImageNo"), "1");
  EXPECT_EQ(store->News().at(0).title, "Kept");
}

TEST_F(AdminCommand, PublishesNewsPerLanguageAndInThePlainForm) {
  // The entries cover texts by language, a title by language with a plain body, and plain text
  // alone.
  const auto file = Write("news.json", R"([
    {"title": {"ja": "夜", "en": "Night"}, "body": {"ja": "本文", "en": "Body"}, "publishedAt": 7},
    {"title": {"en": "Only English"}, "body": "One plain body"},
    {"title": "夜 / Night", "body": "本文\nBody"}
  ])");
  ASSERT_EQ(Run({"publish-news", file}), 0) << err.str();
  const auto news = store->News();
  ASSERT_EQ(news.size(), 3u);
  EXPECT_EQ(news[0].titles, (NewsTexts{{"ja", "夜"}, {"en", "Night"}}));
  EXPECT_EQ(news[0].bodies, (NewsTexts{{"ja", "本文"}, {"en", "Body"}}));
  // Texts by language also fill the plain fields: titles are joined with a slash, bodies with a
  // line break.
  EXPECT_EQ(news[0].title, "夜 / Night");  // what older clients showed
  EXPECT_EQ(news[0].body, "本文\nBody");
  EXPECT_EQ(news[0].publishedAt, 7);
  EXPECT_EQ(news[1].titles, (NewsTexts{{"en", "Only English"}}));
  EXPECT_EQ(news[1].title, "Only English");
  // A plain body leaves the language list empty instead of being filed under some language.
  EXPECT_TRUE(news[1].bodies.empty());
  EXPECT_EQ(news[1].body, "One plain body");
  EXPECT_TRUE(news[2].titles.empty() && news[2].bodies.empty());
  EXPECT_EQ(news[2].title, "夜 / Night");

  // In turn: no language at all, a number as text, a list as body, and an empty language name.
  for (const char* bad : {R"([{"title":{},"body":"b"}])", R"([{"title":{"ja":1},"body":"b"}])",
                          R"([{"title":"t","body":["b"]}])", R"([{"title":{"":"t"},"body":"b"}])"}) {
    EXPECT_EQ(Run({"publish-news", Write("bad.json", bad)}), 1) << bad;
    EXPECT_NE(err.str().find("entry 0"), std::string::npos) << bad;
  }
  // Still the three entries from above: a refused file neither adds to the news nor clears it.
  EXPECT_EQ(store->News().size(), 3u);
}

TEST_F(AdminCommand, ListsAccountsWithoutTheirHashesAndRevokesTickets) {
  store->CreateAccount("player", "player", "$argon2id$secret-hash", 5);
  store->AddTicket("hash", store->FindAccount("player")->id, 100);
  ASSERT_EQ(Run({"list-accounts"}), 0);
  EXPECT_NE(out.str().find("player"), std::string::npos);
  // The stored hash contains this word, so finding it in the output would mean that the hash was
  // printed.
  EXPECT_EQ(out.str().find("argon2id"), std::string::npos);
  ASSERT_EQ(Run({"revoke-tickets", "player"}), 0);
  EXPECT_FALSE(store->TicketAccount("hash", 0).has_value());
  EXPECT_EQ(Run({"revoke-tickets", "stranger"}), 1);
  EXPECT_EQ(Run({"no-such-command"}), 2);
}

TEST_F(AdminCommand, ShippedDefaultsSeedAnEmptyStoreButNeverReplacePublishedData) {
  std::string error;
  ASSERT_TRUE(SeedDefaults(*store, YORUNAGI_SOURCE_ASSETS "/Online", 0, error)) << error;
  EXPECT_TRUE(store->TitleData({"StageList"}).count("StageList"));
  EXPECT_FALSE(store->News().empty());
  store->PublishTitleData({{"PickUpImageNo", "13"}});
  ASSERT_TRUE(SeedDefaults(*store, YORUNAGI_SOURCE_ASSETS "/Online", 0, error)) << error;
  // Only one of the two keys is found: publishing replaced the whole seeded set, and the second
  // seeding did not bring StageList back.
  EXPECT_EQ(store->TitleData({"PickUpImageNo", "StageList"}).size(), 1u);
}

}  // namespace
}  // namespace yorunagi::server::testing
