/*
 * Keeps accounts, tickets, failed logins, title data and news in SQL, leaving the connection and
 * the transaction to the WithSession of a derived store. A public method opens a session, runs
 * fixed statements by name with numbered values, and copies what it needs out of the rows before
 * the session ends. Work that must check and then write in several steps asks for a transaction
 * and takes a lock first, while work that fits one statement goes without. Migrate has to run
 * before the other methods, since it creates the tables they use.
 */
#include "server/SqlStore.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/JsonLimits.hpp"

namespace yorunagi::server {

namespace {

constexpr SqlStatement kSchemaVersion{"schema_version", "SELECT version FROM schema_version"};
constexpr SqlStatement kInsertSchemaVersion{"insert_schema_version", "INSERT INTO schema_version (version) VALUES (0)"};
constexpr SqlStatement kSetSchemaVersion{"set_schema_version", "UPDATE schema_version SET version = $1"};
// The conflict clause names no column, so a taken user_name and a taken name_key both give zero
// inserted rows instead of an error.
constexpr SqlStatement kCreateAccount{"create_account",
                                      "INSERT INTO accounts (user_name, name_key, password_hash, created_at) "
                                      "VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING"};
constexpr SqlStatement kHasNameKey{"has_name_key", "SELECT 1 FROM accounts WHERE name_key = $1"};
constexpr SqlStatement kAccountsWithoutNameKey{
    "accounts_without_name_key",
    "SELECT id, user_name, password_hash, created_at FROM accounts WHERE name_key IS NULL ORDER BY id"};
// Both conditions sit in the update itself: an account that has a key keeps it, and a key another
// account holds is not given out again. Either case changes zero rows.
constexpr SqlStatement kSetNameKey{"set_name_key",
                                   "UPDATE accounts SET name_key = $2 WHERE id = $1 AND name_key IS NULL "
                                   "AND NOT EXISTS (SELECT 1 FROM accounts WHERE name_key = $2)"};
constexpr SqlStatement kFindAccount{
    "find_account", "SELECT id, user_name, password_hash, created_at FROM accounts WHERE user_name = $1"};
constexpr SqlStatement kListAccounts{"list_accounts",
                                     "SELECT id, user_name, password_hash, created_at FROM accounts ORDER BY id"};
constexpr SqlStatement kAddTicket{"add_ticket",
                                  "INSERT INTO tickets (ticket_hash, account_id, expires_at) VALUES ($1, $2, $3)"};
// The version comes along as a second column, so one round trip answers both questions.
// CheckTicket and the pipelined PostgreSQL checks read these two columns by position, so their
// order must not change. A ticket that expires at 1000 is found at 999 and no longer at 1000.
constexpr SqlStatement kCheckTicket{"check_ticket",
                                    "SELECT account_id, (SELECT version FROM title_data_version) FROM tickets "
                                    "WHERE ticket_hash = $1 AND expires_at > $2"};
constexpr SqlStatement kRevokeTickets{"revoke_tickets", "DELETE FROM tickets WHERE account_id = $1"};
// The exact opposite of the expiry test in the ticket check: what this deletes at a given time,
// that check already refuses at the same time.
constexpr SqlStatement kDeleteExpiredTickets{"delete_expired_tickets", "DELETE FROM tickets WHERE expires_at <= $1"};
constexpr SqlStatement kRecordAttempt{"record_attempt",
                                      "INSERT INTO failed_logins (subject, at, attempt) VALUES ($1, $2, $3)"};
constexpr SqlStatement kReleaseAttempt{"release_attempt",
                                       "DELETE FROM failed_logins WHERE subject = $1 AND attempt = $2"};
// The bound is inclusive, and the clean-up below deletes strictly older rows, so given the same
// bound it removes only rows this count leaves out.
constexpr SqlStatement kCountFailedLogins{"count_failed_logins",
                                          "SELECT COUNT(*) FROM failed_logins WHERE subject = $1 AND at >= $2"};
constexpr SqlStatement kClearFailedLogins{"clear_failed_logins", "DELETE FROM failed_logins WHERE subject = $1"};
constexpr SqlStatement kDeleteFailedLoginsBefore{"delete_failed_logins_before",
                                                 "DELETE FROM failed_logins WHERE at < $1"};
constexpr SqlStatement kDeleteTitleData{"delete_title_data", "DELETE FROM title_data"};
constexpr SqlStatement kInsertTitleData{"insert_title_data", "INSERT INTO title_data (key, value) VALUES ($1, $2)"};
constexpr SqlStatement kTitleValue{"title_value", "SELECT value FROM title_data WHERE key = $1"};
constexpr SqlStatement kHasTitleData{"has_title_data", "SELECT 1 FROM title_data LIMIT 1"};
constexpr SqlStatement kAllTitleData{"all_title_data", "SELECT key, value FROM title_data"};
constexpr SqlStatement kTitleDataVersion{"title_data_version", "SELECT version FROM title_data_version"};
// Counts up inside the database, so no server has to know the current number. It needs the single
// row that migration step 2 inserts; on an empty table it would change nothing.
constexpr SqlStatement kBumpTitleDataVersion{"bump_title_data_version",
                                             "UPDATE title_data_version SET version = version + 1"};
constexpr SqlStatement kDeleteNews{"delete_news", "DELETE FROM news"};
constexpr SqlStatement kInsertNews{"insert_news",
                                   "INSERT INTO news (position, title, body, published_at, texts) "
                                   "VALUES ($1, $2, $3, $4, $5)"};
constexpr SqlStatement kNews{"news", "SELECT title, body, published_at, texts FROM news ORDER BY position"};
constexpr SqlStatement kHasNews{"has_news", "SELECT 1 FROM news LIMIT 1"};

// Leaves out a language map that is empty, so an entry without translations is stored as {}, the
// same as the column's default for older rows.
std::string NewsTextsColumn(const NewsEntry& entry) {
  nlohmann::json texts = nlohmann::json::object();
  if (!entry.titles.empty()) texts["title"] = entry.titles;
  if (!entry.bodies.empty()) texts["body"] = entry.bodies;
  return texts.dump();
}

// A column that does not read as texts leaves the entry with its plain title and body.
NewsTexts NewsTextsFrom(const nlohmann::json& texts, const char* field) {
  NewsTexts found;
  // A discarded parse result is not an object, so it ends here too. The contains test must come
  // before the lookup, because reading a missing key of a const JSON value is undefined.
  if (!texts.is_object() || !texts.contains(field) || !texts[field].is_object()) return found;
  for (const auto& [language, text] : texts[field].items()) {
    // Only the bad language is dropped: {"en": "Hi", "de": 5} gives just the "en" text.
    if (text.is_string()) found[language] = text.get<std::string>();
  }
  return found;
}

// Reads columns by position, in the order the kNews statement selects them; a change to one needs
// the same change to the other.
NewsEntry ToNews(const SqlRow& row) {
  NewsEntry entry{row.Text(0), row.Text(1), row.Int(2)};
  const auto texts = ParseJsonWithin(row.Text(3), kMaxFileDepth);
  entry.titles = NewsTextsFrom(texts, "title");
  entry.bodies = NewsTextsFrom(texts, "body");
  return entry;
}

// The three statements that list or find accounts select the same four columns in this order, so
// they can share this conversion.
AccountRecord ToAccount(const SqlRow& row) { return {row.Int(0), row.Text(1), row.Text(2), row.Int(3)}; }

// The first column of the first row, if there is one.
std::optional<std::int64_t> FirstInt(SqlSession& session, const SqlStatement& statement,
                                     const std::vector<SqlValue>& values) {
  // Stays empty when no row comes, which lets a caller tell a missing row from a stored 0; rows
  // after the first are ignored.
  std::optional<std::int64_t> value;
  session.Run(statement, values, [&](const SqlRow& row) {
    if (!value) value = row.Int(0);
  });
  return value;
}

bool HasRows(SqlSession& session, const SqlStatement& statement) {
  bool any = false;
  session.Run(statement, {}, [&](const SqlRow&) { any = true; });
  return any;
}

}  // namespace

// PostgresStore prepares this list on each pooled connection and then runs statements by name
// alone, so a new constant must also be added here or its first use there fails. The list is built
// once, on first use.
const std::vector<SqlStatement>& SqlStore::Statements() {
  static const std::vector<SqlStatement> statements = {
      kSchemaVersion,
      kInsertSchemaVersion,
      kSetSchemaVersion,
      kCreateAccount,
      kHasNameKey,
      kAccountsWithoutNameKey,
      kSetNameKey,
      kFindAccount,
      kListAccounts,
      kAddTicket,
      kCheckTicket,
      kRevokeTickets,
      kDeleteExpiredTickets,
      kRecordAttempt,
      kReleaseAttempt,
      kCountFailedLogins,
      kClearFailedLogins,
      kDeleteFailedLoginsBefore,
      kDeleteTitleData,
      kInsertTitleData,
      kTitleValue,
      kHasTitleData,
      kAllTitleData,
      kTitleDataVersion,
      kBumpTitleDataVersion,
      kDeleteNews,
      kInsertNews,
      kNews,
      kHasNews,
  };
  return statements;
}

// The lock comes before the version is read: of two servers starting together, the second waits
// and then finds the steps already done. One transaction spans the whole run, so the version row
// and the schema change together.
void SqlStore::Migrate(SqlDialect dialect) {
  WithSession(Transaction::Yes, [&](SqlSession& session) {
    session.LockSchema();
    session.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const auto stored = FirstInt(session, kSchemaVersion, {});
    // Later steps set the version with an UPDATE, which would change nothing without a row to
    // start from.
    if (!stored) session.Run(kInsertSchemaVersion, {});
    const int version = static_cast<int>(stored.value_or(0));
    // Refuses before any step has run, since these statements may not fit a schema they do not
    // know.
    if (version > LatestSchemaVersion()) {
      throw StoreError("the database has schema version " + std::to_string(version) + ", newer than this server (" +
                       std::to_string(LatestSchemaVersion()) + ")");
    }
    for (const auto& migration : Migrations(dialect)) {
      // With version 1 stored, step 1 is skipped and steps 2 and 3 run, leaving 3 in the row; a
      // new database starts at 0 and runs them all. This relies on the list being in ascending
      // order.
      if (migration.version <= version) continue;
      for (const auto& sql : migration.statements) session.Execute(sql);
      session.Run(kSetSchemaVersion, {std::int64_t{migration.version}});
    }
  });
}

int SqlStore::SchemaVersion() {
  std::optional<std::int64_t> version;
  WithSession(Transaction::No, [&](SqlSession& session) { version = FirstInt(session, kSchemaVersion, {}); });
  return static_cast<int>(version.value_or(0));
}

// The insert itself decides whether the names are free, so two servers creating the same account
// at once cannot both get true. False does not say which of the two names was taken.
bool SqlStore::CreateAccount(const std::string& userName, const std::string& nameKey, const std::string& passwordHash,
                             std::int64_t now) {
  int created = 0;
  WithSession(Transaction::No, [&](SqlSession& session) {
    created = session.Run(kCreateAccount, {userName, nameKey, passwordHash, now});
  });
  return created == 1;
}

bool SqlStore::HasNameKey(const std::string& nameKey) {
  bool any = false;
  WithSession(Transaction::No,
              [&](SqlSession& session) { session.Run(kHasNameKey, {nameKey}, [&](const SqlRow&) { any = true; }); });
  return any;
}

// user_name is unique, so the callback runs at most once; no row leaves the result empty.
std::optional<AccountRecord> SqlStore::FindAccount(const std::string& userName) {
  std::optional<AccountRecord> account;
  WithSession(Transaction::No, [&](SqlSession& session) {
    session.Run(kFindAccount, {userName}, [&](const SqlRow& row) { account = ToAccount(row); });
  });
  return account;
}

// Finds accounts from before name keys existed. They are collected first, so the session is over
// when the caller goes on to SetNameKey.
std::vector<AccountRecord> SqlStore::AccountsWithoutNameKey() {
  std::vector<AccountRecord> accounts;
  WithSession(Transaction::No, [&](SqlSession& session) {
    session.Run(kAccountsWithoutNameKey, {}, [&](const SqlRow& row) { accounts.push_back(ToAccount(row)); });
  });
  return accounts;
}

// False covers three cases alike: no such account, an account that already has a key, and a key
// held by another account.
bool SqlStore::SetNameKey(std::int64_t accountId, const std::string& nameKey) {
  int changed = 0;
  WithSession(Transaction::No, [&](SqlSession& session) { changed = session.Run(kSetNameKey, {accountId, nameKey}); });
  return changed == 1;
}

std::vector<AccountRecord> SqlStore::ListAccounts() {
  std::vector<AccountRecord> accounts;
  WithSession(Transaction::No, [&](SqlSession& session) {
    session.Run(kListAccounts, {}, [&](const SqlRow& row) { accounts.push_back(ToAccount(row)); });
  });
  return accounts;
}

// The hash is the table's primary key, so adding the same one twice fails instead of replacing the
// first ticket.
void SqlStore::AddTicket(const std::string& ticketHash, std::int64_t accountId, std::int64_t expiresAt) {
  WithSession(Transaction::No, [&](SqlSession& session) {
    session.Run(kAddTicket, {ticketHash, accountId, expiresAt});
  });
}

// Lends the statement to PostgresTicketChecks, which sends it on its own connections, so both
// paths judge a ticket by the same SQL.
const SqlStatement& SqlStore::CheckTicketStatement() { return kCheckTicket; }

// An unknown ticket and an expired one both give an empty result; a database failure is thrown
// instead.
std::optional<TicketStatus> SqlStore::CheckTicket(const std::string& ticketHash, std::int64_t now) {
  std::optional<TicketStatus> status;
  WithSession(Transaction::No, [&](SqlSession& session) {
    session.Run(kCheckTicket, {ticketHash, now}, [&](const SqlRow& row) {
      status = TicketStatus{row.Int(0), row.Int(1)};
    });
  });
  return status;
}

int SqlStore::RevokeTickets(std::int64_t accountId) {
  int removed = 0;
  WithSession(Transaction::No, [&](SqlSession& session) { removed = session.Run(kRevokeTickets, {accountId}); });
  return removed;
}

void SqlStore::DeleteExpiredTickets(std::int64_t now) {
  WithSession(Transaction::No, [&](SqlSession& session) { session.Run(kDeleteExpiredTickets, {now}); });
}

// Checks every limit before it records anything, so an attempt counts against all its subjects or
// none. With a limit of 5 and 4 rows since `since`, the attempt is recorded as the fifth; the next
// one finds 5 and is refused. An empty list of limits reserves at once.
bool SqlStore::ReserveAttempt(const std::vector<AttemptLimit>& limits, std::int64_t since, std::int64_t at,
                              const std::string& attempt) {
  bool reserved = false;
  WithSession(Transaction::Yes, [&](SqlSession& session) {
    // Locks in one order everywhere, so two reservations never wait on each other.
    std::vector<std::string> subjects;
    subjects.reserve(limits.size());
    for (const auto& limit : limits) subjects.push_back(limit.subject);
    std::sort(subjects.begin(), subjects.end());
    for (const auto& subject : subjects) session.LockKey(subject);
    // Counting waits until the locks are held: a rival reservation for the same subject has then
    // finished, and its rows are in the count. Counted earlier, two attempts could both take the
    // last free place.
    for (const auto& limit : limits) {
      // This return leaves only the lambda: the transaction ends with nothing recorded and
      // `reserved` still false.
      if (FirstInt(session, kCountFailedLogins, {limit.subject, since}).value_or(0) >= limit.limit) return;
    }
    for (const auto& limit : limits) session.Run(kRecordAttempt, {limit.subject, at, attempt});
    reserved = true;
  });
  return reserved;
}

// Matches the tag given to ReserveAttempt, so other attempts on the subject keep counting. It
// handles one subject, so a reservation over several needs a call for each.
void SqlStore::ReleaseAttempt(const std::string& subject, const std::string& attempt) {
  WithSession(Transaction::No, [&](SqlSession& session) { session.Run(kReleaseAttempt, {subject, attempt}); });
}

// Takes no lock, so the number can be outdated once it is returned; ReserveAttempt does its own
// count to decide.
int SqlStore::CountFailedLogins(const std::string& subject, std::int64_t since) {
  std::optional<std::int64_t> count;
  WithSession(Transaction::No, [&](SqlSession& session) {
    count = FirstInt(session, kCountFailedLogins, {subject, since});
  });
  return static_cast<int>(count.value_or(0));
}

// Removes the subject's rows whatever their tag, reservations still under way included.
void SqlStore::ClearFailedLogins(const std::string& subject) {
  WithSession(Transaction::No, [&](SqlSession& session) { session.Run(kClearFailedLogins, {subject}); });
}

void SqlStore::DeleteFailedLoginsBefore(std::int64_t before) {
  WithSession(Transaction::No, [&](SqlSession& session) { session.Run(kDeleteFailedLoginsBefore, {before}); });
}

void SqlStore::PublishTitleData(const std::map<std::string, std::string>& data) { WriteTitleData(data, false); }

bool SqlStore::SeedTitleData(const std::map<std::string, std::string>& data) { return WriteTitleData(data, true); }

// Replaces the whole set: a key missing from `data` is gone afterwards. The result is false only
// when seeding finds rows already there.
bool SqlStore::WriteTitleData(const std::map<std::string, std::string>& data, bool onlyIntoEmpty) {
  bool written = false;
  WithSession(Transaction::Yes, [&](SqlSession& session) {
    // Makes writers take turns, also with a migration. Two servers seeding an empty table would
    // otherwise both find it empty and insert the same keys; now the second sees the first one's
    // rows and leaves them.
    session.LockSchema();
    if (onlyIntoEmpty && HasRows(session, kHasTitleData)) return;
    session.Run(kDeleteTitleData, {});
    for (const auto& [key, value] : data) session.Run(kInsertTitleData, {key, value});
    // In the same transaction as the rows, so a reader that sees the new version can also read the
    // new data.
    session.Run(kBumpTitleDataVersion, {});
    written = true;
  });
  return written;
}

// Keys without a value are absent from the result, not present with an empty text.
std::map<std::string, std::string> SqlStore::TitleData(const std::vector<std::string>& keys) {
  std::map<std::string, std::string> found;
  WithSession(Transaction::No, [&](SqlSession& session) {
    for (const auto& key : keys) {
      session.Run(kTitleValue, {key}, [&](const SqlRow& row) { found[key] = row.Text(0); });
    }
  });
  return found;
}

// If version 4 is read and a publication then commits version 5, the snapshot holds the newer data
// marked 4, and the 5 that CheckTicket reports shows it to be outdated. The other order could mark
// old data as 5 and hide the change.
TitleDataSnapshot SqlStore::AllTitleData() {
  TitleDataSnapshot snapshot;
  WithSession(Transaction::No, [&](SqlSession& session) {
    // The version first: a publication in between leaves newer data under the older version,
    // which is read again on the next request.
    snapshot.version = FirstInt(session, kTitleDataVersion, {}).value_or(0);
    session.Run(kAllTitleData, {}, [&](const SqlRow& row) { snapshot.data[row.Text(0)] = row.Text(1); });
  });
  return snapshot;
}

bool SqlStore::HasTitleData() {
  bool any = false;
  WithSession(Transaction::No, [&](SqlSession& session) { any = HasRows(session, kHasTitleData); });
  return any;
}

void SqlStore::PublishNews(const std::vector<NewsEntry>& news) { WriteNews(news, false); }

bool SqlStore::SeedNews(const std::vector<NewsEntry>& news) { return WriteNews(news, true); }

// Works like WriteTitleData, lock and emptiness test included, but touches no version, so a ticket
// check does not reveal that news changed.
bool SqlStore::WriteNews(const std::vector<NewsEntry>& news, bool onlyIntoEmpty) {
  bool written = false;
  WithSession(Transaction::Yes, [&](SqlSession& session) {
    session.LockSchema();
    if (onlyIntoEmpty && HasRows(session, kHasNews)) return;
    session.Run(kDeleteNews, {});
    std::int64_t position = 0;
    for (const auto& entry : news) {
      // Positions count from 0 in the order of the list, which keeps the primary key unique and
      // lets News() return the entries in the order they were published.
      session.Run(kInsertNews, {position++, entry.title, entry.body, entry.publishedAt, NewsTextsColumn(entry)});
    }
    written = true;
  });
  return written;
}

std::vector<NewsEntry> SqlStore::News() {
  std::vector<NewsEntry> news;
  WithSession(Transaction::No, [&](SqlSession& session) {
    session.Run(kNews, {}, [&](const SqlRow& row) { news.push_back(ToNews(row)); });
  });
  return news;
}

// Looks for rows, not for past publications: after an empty list is published this is false again,
// and SeedNews would write.
bool SqlStore::HasNews() {
  bool any = false;
  WithSession(Transaction::No, [&](SqlSession& session) { any = HasRows(session, kHasNews); });
  return any;
}

}  // namespace yorunagi::server
