/*
 * Pins down what the service may rely on from a store, with the same tests on SQLite and
 * PostgreSQL: unique accounts, expiring tickets, counted login attempts, published content and
 * schema versions. The contract tests call the store directly and pass in times as plain numbers,
 * so no clock is involved and the exact edges of a window can be checked. They begin with an empty
 * store and build what they need. The startup tests use no shared fixture; they open one fresh
 * database from several threads at once to show that it is migrated and filled a single time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TestStores.hpp"
#include "server/Migrations.hpp"
#include "server/TitleContent.hpp"

namespace yorunagi::server::testing {
namespace {

// One contract, every store: the service relies on exactly this behaviour.
class StoreContract : public StoreTest {};

TEST_P(StoreContract, AccountNamesAreUniqueAndKeptLiterally) {
  // Combines quotes, a comment marker, a backslash, LIKE wildcards and the placeholder forms $1
  // and ?, so that any step that builds SQL from the text, or searches by pattern, would give
  // itself away.
  const std::string hostile = "o'brien\"; DROP TABLE accounts;-- \\ %_ $1 ?";
  EXPECT_TRUE(store->CreateAccount(hostile, hostile, "hash-1", 100));
  // A name and its key are each unique by themselves: here the name is taken and the key is free,
  // and in the next line it is the other way round.
  EXPECT_FALSE(store->CreateAccount(hostile, "other-key", "hash-2", 101));
  EXPECT_FALSE(store->CreateAccount("look-alike", hostile, "hash-2", 101));  // same key
  EXPECT_TRUE(store->CreateAccount("second", "second", "hash-3", 102));
  EXPECT_TRUE(store->HasNameKey(hostile));
  // The refused account left no trace. HasNameKey looks for keys, and "look-alike" was offered
  // only as a name.
  EXPECT_FALSE(store->HasNameKey("look-alike"));

  const auto found = store->FindAccount(hostile);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->userName, hostile);
  EXPECT_EQ(found->passwordHash, "hash-1");
  EXPECT_EQ(found->createdAt, 100);
  EXPECT_FALSE(store->FindAccount("o'brien").has_value());
  ASSERT_EQ(store->ListAccounts().size(), 2u);
  EXPECT_EQ(store->ListAccounts()[1].userName, "second");
}

TEST_P(StoreContract, TicketsExpireAndAreRevokedPerAccount) {
  ASSERT_TRUE(store->CreateAccount("player", "player", "hash", 0));
  ASSERT_TRUE(store->CreateAccount("other", "other", "hash", 0));
  const auto player = store->FindAccount("player")->id;
  const auto other = store->FindAccount("other")->id;
  store->AddTicket("t1", player, 1000);
  store->AddTicket("t2", player, 2000);
  store->AddTicket("t3", other, 2000);

  EXPECT_EQ(store->TicketAccount("t1", 999), player);
  // The expiry time itself is already too late: a ticket that ends at 1000 is good at 999 and
  // refused at 1000.
  EXPECT_FALSE(store->TicketAccount("t1", 1000).has_value());
  EXPECT_FALSE(store->TicketAccount("unknown", 0).has_value());

  // Both tickets of the player are counted, while the other player's ticket stays valid.
  EXPECT_EQ(store->RevokeTickets(player), 2);
  EXPECT_FALSE(store->TicketAccount("t2", 0).has_value());
  EXPECT_EQ(store->TicketAccount("t3", 0), other);

  store->DeleteExpiredTickets(2000);
  // Asked for time 0, when t3 would still be valid, so the empty answer proves that the row is
  // gone and not merely expired. Deletion includes tickets that end exactly at the given time.
  EXPECT_FALSE(store->TicketAccount("t3", 0).has_value());
}

TEST_P(StoreContract, FailedLoginsCountInsideTheirWindow) {
  // The limit of 10 is never reached, so these calls simply record attempts at 10, 20 and 30.
  for (int at : {10, 20, 30}) ASSERT_TRUE(store->ReserveAttempt({{"user:a", 10}}, 0, at, "t" + std::to_string(at)));
  ASSERT_TRUE(store->ReserveAttempt({{"addr:1", 10}}, 0, 30, "t"));
  // The start of the window belongs to it: from 20 on there are the attempts at 20 and 30.
  // Deleting before 30 likewise keeps the one at 30.
  EXPECT_EQ(store->CountFailedLogins("user:a", 20), 2);
  EXPECT_EQ(store->CountFailedLogins("user:a", 0), 3);
  store->DeleteFailedLoginsBefore(30);
  EXPECT_EQ(store->CountFailedLogins("user:a", 0), 1);
  store->ClearFailedLogins("user:a");
  EXPECT_EQ(store->CountFailedLogins("user:a", 0), 0);
  EXPECT_EQ(store->CountFailedLogins("addr:1", 0), 1);
}

TEST_P(StoreContract, PublishingReplacesTitleDataAndNews) {
  EXPECT_FALSE(store->HasTitleData());
  EXPECT_FALSE(store->HasNews());
  store->PublishTitleData({{"PickUpImageNo", "10"}, {"StageList", "{\"keys\":[]}"}});
  EXPECT_EQ(store->TitleData({"PickUpImageNo", "Missing"}),
            (std::map<std::string, std::string>{{"PickUpImageNo", "10"}}));
  store->PublishTitleData({{"Other", "1"}});
  // Publishing replaces the whole set and does not merge: the key from the first publication is
  // gone although the second did not mention it.
  EXPECT_TRUE(store->TitleData({"PickUpImageNo"}).empty());
  EXPECT_TRUE(store->HasTitleData());

  store->PublishNews({{"b title", "b body", 5}, {"a title", "a body", 6}});
  const auto news = store->News();
  ASSERT_EQ(news.size(), 2u);
  EXPECT_EQ(news[0].title, "b title");  // the published order, not sorted
  EXPECT_EQ(news[1].body, "a body");
  EXPECT_EQ(news[1].publishedAt, 6);
  store->PublishNews({{"夜 / Night", "本文\nBody", 7, {{"ja", "夜"}, {"en", "Night"}}, {{"ja", "本文"}}}});
  EXPECT_EQ(store->News().at(0).titles, (NewsTexts{{"ja", "夜"}, {"en", "Night"}}));
  // The body has one language where the title has two. The gap must come back as a gap, not filled
  // from the title's languages or the plain text.
  EXPECT_EQ(store->News().at(0).bodies, (NewsTexts{{"ja", "本文"}}));
  EXPECT_EQ(store->News().at(0).body, "本文\nBody");
  // An empty list is a valid publication and removes the news.
  store->PublishNews({});
  EXPECT_FALSE(store->HasNews());
}

TEST_P(StoreContract, ReopeningKeepsDataAtTheCurrentSchemaVersion) {
  ASSERT_TRUE(store->CreateAccount("player", "player", "hash", 1));
  // Closes the store before the database is opened again, so the account must have been written
  // out, and the second opening has to leave an up-to-date schema as it is.
  store.reset();
  auto reopened = database->Open();
  EXPECT_EQ(reopened->SchemaVersion(), LatestSchemaVersion());
  EXPECT_TRUE(reopened->FindAccount("player").has_value());
}

TEST_P(StoreContract, RefusesADatabaseFromANewerServer) {
  store.reset();
  // Higher than any version this server knows. Opening must fail, or an older server could write
  // to tables whose layout it does not understand.
  database->Execute("UPDATE schema_version SET version = 999");
  EXPECT_THROW(database->Open(), StoreError);
}

TEST_P(StoreContract, ReservationsStopAtTheLimitAndAreGivenBack) {
  const std::vector<AttemptLimit> limits = {{"login:1 a", 2}, {"addr:1", 3}};
  EXPECT_TRUE(store->ReserveAttempt(limits, 0, 10, "first"));
  EXPECT_TRUE(store->ReserveAttempt(limits, 0, 11, "second"));
  EXPECT_FALSE(store->ReserveAttempt(limits, 0, 12, "third"));  // the pair is full: nothing recorded
  // A refusal is all or nothing: the address still had room for a third attempt, but since the
  // pair was full its count stays at 2.
  EXPECT_EQ(store->CountFailedLogins("addr:1", 0), 2);
  // Gives back one key of one attempt. The address drops to 1, so the fourth and fifth attempts
  // fill it to 3 again and the sixth is refused.
  store->ReleaseAttempt("addr:1", "second");
  EXPECT_EQ(store->CountFailedLogins("addr:1", 0), 1);
  EXPECT_TRUE(store->ReserveAttempt({{"login:1 b", 2}, {"addr:1", 3}}, 0, 13, "fourth"));
  EXPECT_TRUE(store->ReserveAttempt({{"login:1 c", 2}, {"addr:1", 3}}, 0, 14, "fifth"));
  EXPECT_FALSE(store->ReserveAttempt({{"login:1 d", 2}, {"addr:1", 3}}, 0, 15, "sixth"));  // the address is full
  // The same attempt passes once the window starts at 12: the one at 10 no longer counts, which
  // leaves those at 13 and 14, below the limit of 3.
  EXPECT_TRUE(store->ReserveAttempt({{"login:1 d", 2}, {"addr:1", 3}}, 12, 15, "sixth"));  // outside the window
}

TEST_P(StoreContract, SeedingFillsOnlyAnEmptyStore) {
  EXPECT_TRUE(store->SeedTitleData({{"PickUpImageNo", "1"}}));
  // The result tells whether anything was seeded. A store with content refuses, so starting a
  // server cannot overwrite what was published since.
  EXPECT_FALSE(store->SeedTitleData({{"PickUpImageNo", "2"}}));
  EXPECT_EQ(store->AllTitleData().data.at("PickUpImageNo"), "1");
  EXPECT_TRUE(store->SeedNews({{"First", "Body", 1}}));
  EXPECT_FALSE(store->SeedNews({{"Second", "Body", 2}}));
  EXPECT_EQ(store->News().size(), 1u);
}

TEST_P(StoreContract, EveryPublicationChangesTheVersionTicketsReport) {
  ASSERT_TRUE(store->CreateAccount("player", "player", "hash", 0));
  store->AddTicket("t", store->FindAccount("player")->id, 100);
  const auto before = store->CheckTicket("t", 0)->titleDataVersion;
  store->PublishTitleData({{"PickUpImageNo", "3"}});
  const auto after = store->CheckTicket("t", 0)->titleDataVersion;
  EXPECT_GT(after, before);
  const auto snapshot = store->AllTitleData();
  // Ticket check and snapshot report the same version, so whoever keeps a snapshot can tell from a
  // ticket check alone whether it is out of date.
  EXPECT_EQ(snapshot.version, after);
  EXPECT_EQ(snapshot.data, (std::map<std::string, std::string>{{"PickUpImageNo", "3"}}));
}

// Serving threads share one store: writes never fail for want of a turn, and what one
// thread wrote is what the next reader on any connection sees.
TEST_P(StoreContract, ThreadsWritingAndReadingAtOnceSeeEveryWrite) {
  ASSERT_TRUE(store->CreateAccount("player", "player", "hash", 0));
  const auto player = store->FindAccount("player")->id;
  // 8 threads with 60 rounds make 480 writes of each kind, and the shared limit below is exactly
  // 480. One attempt counted twice would cause a refusal, and a lost one would show in the final
  // count.
  constexpr int kThreads = 8, kRounds = 60;
  std::atomic<int> unseen{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        const std::string id = std::to_string(t) + "-" + std::to_string(round);
        // An exception that leaves a thread ends the whole process, so it is turned into a test
        // failure here.
        try {
          store->AddTicket("ticket " + id, player, 100);
          if (!store->CheckTicket("ticket " + id, 0)) ++unseen;
          if (!store->ReserveAttempt({{"addr:shared", kThreads * kRounds}}, 0, 1, id)) ++unseen;
        } catch (const std::exception& e) {
          ADD_FAILURE() << id << ": " << e.what();
          return;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(unseen.load(), 0);
  EXPECT_EQ(store->CountFailedLogins("addr:shared", 0), kThreads * kRounds);
  EXPECT_EQ(store->RevokeTickets(player), kThreads * kRounds);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return KindName(info.param); });

}  // namespace
}  // namespace yorunagi::server::testing

namespace yorunagi::server::testing {
namespace {

// Several servers starting at once on a fresh database: one migrates and seeds, the others
// wait their turn and find it done.
class Startup : public ::testing::TestWithParam<StoreKind> {};

TEST_P(Startup, ServersStartingAtOnceOnAFreshDatabaseAllServe) {
  // The race exists only while the database is new, so each of the 20 trials creates its own.
  for (int trial = 0; trial < 20; ++trial) {
    std::string skipReason;
    const auto database = TestDatabase::Create(GetParam(), skipReason);
    if (!database) GTEST_SKIP() << skipReason;
    std::atomic<int> ready{0};
    std::vector<std::thread> servers;
    for (int i = 0; i < 4; ++i) {
      servers.emplace_back([&] {
        try {
          const auto store = database->Open();
          std::string error;
          // Also succeeds when another thread has seeded already, so all four have to report ready
          // although one did the work.
          if (SeedDefaults(*store, YORUNAGI_SOURCE_ASSETS "/Online", 0, error)) ++ready;
          else ADD_FAILURE() << error;
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
        }
      });
    }
    for (auto& server : servers) server.join();
    ASSERT_EQ(ready.load(), 4) << "trial " << trial;
    std::string error;
    const auto shipped = ReadNewsFile(YORUNAGI_SOURCE_ASSETS "/Online/News.json", 0, error);
    // Compared with the shipped file: had two servers both added the news, there would be more
    // items than the file holds.
    ASSERT_EQ(database->Open()->News().size(), shipped->size()) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, Startup, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return KindName(info.param); });

}  // namespace
}  // namespace yorunagi::server::testing
