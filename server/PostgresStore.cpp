#include "server/PostgresStore.hpp"

#include <pqxx/pqxx>
#include <utility>

#include "server/Migrations.hpp"

namespace yorunagi::server {

namespace {

// Every statement the store runs, prepared on each connection; parameters are always bound.
const std::vector<std::pair<std::string, std::string>>& Statements() {
  static const std::vector<std::pair<std::string, std::string>> statements = {
      {"create_account",
       "INSERT INTO accounts (user_name, password_hash, created_at) VALUES ($1, $2, $3) "
       "ON CONFLICT (user_name) DO NOTHING"},
      {"find_account", "SELECT id, user_name, password_hash, created_at FROM accounts WHERE user_name = $1"},
      {"list_accounts", "SELECT id, user_name, password_hash, created_at FROM accounts ORDER BY id"},
      {"add_ticket", "INSERT INTO tickets (ticket_hash, account_id, expires_at) VALUES ($1, $2, $3)"},
      {"ticket_account", "SELECT account_id FROM tickets WHERE ticket_hash = $1 AND expires_at > $2"},
      {"revoke_tickets", "DELETE FROM tickets WHERE account_id = $1"},
      {"delete_expired_tickets", "DELETE FROM tickets WHERE expires_at <= $1"},
      {"record_failed_login", "INSERT INTO failed_logins (subject, at) VALUES ($1, $2)"},
      {"count_failed_logins", "SELECT COUNT(*) FROM failed_logins WHERE subject = $1 AND at >= $2"},
      {"clear_failed_logins", "DELETE FROM failed_logins WHERE subject = $1"},
      {"delete_failed_logins_before", "DELETE FROM failed_logins WHERE at < $1"},
      {"delete_title_data", "DELETE FROM title_data"},
      {"insert_title_data", "INSERT INTO title_data (key, value) VALUES ($1, $2)"},
      {"title_value", "SELECT value FROM title_data WHERE key = $1"},
      {"has_title_data", "SELECT 1 FROM title_data LIMIT 1"},
      {"delete_news", "DELETE FROM news"},
      {"insert_news", "INSERT INTO news (position, title, body, published_at) VALUES ($1, $2, $3, $4)"},
      {"news", "SELECT title, body, published_at FROM news ORDER BY position"},
      {"has_news", "SELECT 1 FROM news LIMIT 1"},
      {"schema_version", "SELECT version FROM schema_version"},
  };
  return statements;
}

AccountRecord ToAccount(const pqxx::row& row) {
  return {row[0].as<std::int64_t>(), row[1].as<std::string>(), row[2].as<std::string>(), row[3].as<std::int64_t>()};
}

// Any key; only serialises concurrent migrations of several servers starting at once.
constexpr std::int64_t kMigrationLock = 0x596f72756e616769;

}  // namespace

struct PostgresStore::Pooled {
  explicit Pooled(const std::string& connectionString) : connection(connectionString) {}
  pqxx::connection connection;
};

// A pooled connection, returned to the pool when done; a broken one is dropped instead.
class PostgresStore::Lease {
 public:
  Lease(PostgresStore& store, std::unique_ptr<Pooled> connection) : store(store), connection(std::move(connection)) {}
  ~Lease() {
    std::lock_guard lock(store.mutex);
    if (connection && connection->connection.is_open()) {
      store.idle.push_back(std::move(connection));
    } else {
      --store.open;
    }
    store.returned.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  pqxx::connection& Connection() { return connection->connection; }

 private:
  PostgresStore& store;
  std::unique_ptr<Pooled> connection;
};

PostgresStore::PostgresStore(std::string connection, int poolSize)
    : connectionString(std::move(connection)), poolSize(std::max(1, poolSize)) {
  Migrate();
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<PostgresStore::Pooled> PostgresStore::Connect() {
  try {
    auto connection = std::make_unique<Pooled>(connectionString);
    for (const auto& [name, sql] : Statements()) connection->connection.prepare(name, sql);
    return connection;
  } catch (const std::exception& e) {
    // The message may carry the host but never the password: libpq leaves it out.
    throw StoreError(std::string("PostgreSQL: cannot connect: ") + e.what());
  }
}

template <typename Work>
auto PostgresStore::WithConnection(Work work) {
  std::unique_ptr<Pooled> connection;
  {
    std::unique_lock lock(mutex);
    returned.wait(lock, [&] { return !idle.empty() || open < poolSize; });
    if (!idle.empty()) {
      connection = std::move(idle.back());
      idle.pop_back();
    } else {
      ++open;
    }
  }
  if (!connection) {
    try {
      connection = Connect();
    } catch (...) {
      std::lock_guard lock(mutex);
      --open;
      returned.notify_one();
      throw;
    }
  }
  Lease lease(*this, std::move(connection));
  try {
    return work(lease.Connection());
  } catch (const StoreError&) {
    throw;
  } catch (const std::exception& e) {
    throw StoreError(std::string("PostgreSQL: ") + e.what());
  }
}

void PostgresStore::Migrate() {
  WithConnection([](pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int version = 0;
    const auto rows = work.exec("SELECT version FROM schema_version");
    if (rows.empty()) work.exec("INSERT INTO schema_version (version) VALUES (0)");
    else version = rows[0][0].as<int>();
    if (version > LatestSchemaVersion()) {
      throw StoreError("the database has schema version " + std::to_string(version) + ", newer than this server (" +
                       std::to_string(LatestSchemaVersion()) + ")");
    }
    for (const auto& migration : Migrations(SqlDialect::Postgres)) {
      if (migration.version <= version) continue;
      for (const auto& sql : migration.statements) work.exec(sql);
      work.exec_params("UPDATE schema_version SET version = $1", migration.version);
    }
    work.commit();
    return 0;
  });
}

int PostgresStore::SchemaVersion() {
  return WithConnection([](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    const auto rows = work.exec_prepared("schema_version");
    return rows.empty() ? 0 : rows[0][0].as<int>();
  });
}

bool PostgresStore::CreateAccount(const std::string& userName, const std::string& passwordHash, std::int64_t now) {
  return WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return work.exec_prepared("create_account", userName, passwordHash, now).affected_rows() == 1;
  });
}

std::optional<AccountRecord> PostgresStore::FindAccount(const std::string& userName) {
  return WithConnection([&](pqxx::connection& connection) -> std::optional<AccountRecord> {
    pqxx::nontransaction work(connection);
    const auto rows = work.exec_prepared("find_account", userName);
    if (rows.empty()) return std::nullopt;
    return ToAccount(rows[0]);
  });
}

std::vector<AccountRecord> PostgresStore::ListAccounts() {
  return WithConnection([](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    std::vector<AccountRecord> accounts;
    for (const auto& row : work.exec_prepared("list_accounts")) accounts.push_back(ToAccount(row));
    return accounts;
  });
}

void PostgresStore::AddTicket(const std::string& ticketHash, std::int64_t accountId, std::int64_t expiresAt) {
  WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    work.exec_prepared("add_ticket", ticketHash, accountId, expiresAt);
    return 0;
  });
}

std::optional<std::int64_t> PostgresStore::TicketAccount(const std::string& ticketHash, std::int64_t now) {
  return WithConnection([&](pqxx::connection& connection) -> std::optional<std::int64_t> {
    pqxx::nontransaction work(connection);
    const auto rows = work.exec_prepared("ticket_account", ticketHash, now);
    if (rows.empty()) return std::nullopt;
    return rows[0][0].as<std::int64_t>();
  });
}

int PostgresStore::RevokeTickets(std::int64_t accountId) {
  return WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return static_cast<int>(work.exec_prepared("revoke_tickets", accountId).affected_rows());
  });
}

void PostgresStore::DeleteExpiredTickets(std::int64_t now) {
  WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    work.exec_prepared("delete_expired_tickets", now);
    return 0;
  });
}

void PostgresStore::RecordFailedLogin(const std::string& subject, std::int64_t at) {
  WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    work.exec_prepared("record_failed_login", subject, at);
    return 0;
  });
}

int PostgresStore::CountFailedLogins(const std::string& subject, std::int64_t since) {
  return WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return work.exec_prepared("count_failed_logins", subject, since)[0][0].as<int>();
  });
}

void PostgresStore::ClearFailedLogins(const std::string& subject) {
  WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    work.exec_prepared("clear_failed_logins", subject);
    return 0;
  });
}

void PostgresStore::DeleteFailedLoginsBefore(std::int64_t before) {
  WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    work.exec_prepared("delete_failed_logins_before", before);
    return 0;
  });
}

void PostgresStore::PublishTitleData(const std::map<std::string, std::string>& data) {
  WithConnection([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec_prepared("delete_title_data");
    for (const auto& [key, value] : data) work.exec_prepared("insert_title_data", key, value);
    work.commit();
    return 0;
  });
}

std::map<std::string, std::string> PostgresStore::TitleData(const std::vector<std::string>& keys) {
  return WithConnection([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    std::map<std::string, std::string> found;
    for (const auto& key : keys) {
      const auto rows = work.exec_prepared("title_value", key);
      if (!rows.empty()) found[key] = rows[0][0].as<std::string>();
    }
    return found;
  });
}

bool PostgresStore::HasTitleData() {
  return WithConnection([](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return !work.exec_prepared("has_title_data").empty();
  });
}

void PostgresStore::PublishNews(const std::vector<NewsEntry>& news) {
  WithConnection([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec_prepared("delete_news");
    int position = 0;
    for (const auto& entry : news) {
      work.exec_prepared("insert_news", position++, entry.title, entry.body, entry.publishedAt);
    }
    work.commit();
    return 0;
  });
}

std::vector<NewsEntry> PostgresStore::News() {
  return WithConnection([](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    std::vector<NewsEntry> news;
    for (const auto& row : work.exec_prepared("news")) {
      news.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::int64_t>()});
    }
    return news;
  });
}

bool PostgresStore::HasNews() {
  return WithConnection([](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return !work.exec_prepared("has_news").empty();
  });
}

}  // namespace yorunagi::server
