#include "server/Migrations.hpp"

namespace yorunagi::server {

namespace {

std::vector<Migration> Build(SqlDialect dialect) {
  const std::string serialKey = dialect == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
  return {
      {1,
       {
           "CREATE TABLE accounts (id " + serialKey +
               ", user_name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, created_at BIGINT NOT NULL)",
           // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): long statements go on two lines
           "CREATE TABLE tickets (ticket_hash TEXT PRIMARY KEY, "
           "account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, expires_at BIGINT NOT NULL)",
           "CREATE INDEX tickets_by_account ON tickets (account_id)",
           "CREATE INDEX tickets_by_expiry ON tickets (expires_at)",
           "CREATE TABLE failed_logins (subject TEXT NOT NULL, at BIGINT NOT NULL)",
           "CREATE INDEX failed_logins_by_subject ON failed_logins (subject, at)",
           "CREATE TABLE title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
           "CREATE TABLE news (position INTEGER PRIMARY KEY, title TEXT NOT NULL, body TEXT NOT NULL, "
           "published_at BIGINT NOT NULL)",
       }},
      {2,
       {
           // The key look-alike names share; older accounts have none.
           "ALTER TABLE accounts ADD COLUMN name_key TEXT",
           "CREATE UNIQUE INDEX accounts_by_name_key ON accounts (name_key)",
           // Tags a reserved attempt so a right login can give its reservation back.
           "ALTER TABLE failed_logins ADD COLUMN attempt TEXT NOT NULL DEFAULT ''",
           // Lets a server's title data cache see a publication with its ticket check.
           "CREATE TABLE title_data_version (version BIGINT NOT NULL)",
           "INSERT INTO title_data_version (version) VALUES (1)",
       }},
      {3,
       {
           // News texts per language as a JSON object {"title": {lang: text}, "body": {...}}.
           "ALTER TABLE news ADD COLUMN texts TEXT NOT NULL DEFAULT '{}'",
       }},
  };
}

}  // namespace

// The static lists are built on the first call, which C++ makes thread-safe, and live until the
// program ends, so the reference stays valid.
const std::vector<Migration>& Migrations(SqlDialect dialect) {
  static const std::vector<Migration> sqlite = Build(SqlDialect::Sqlite);
  static const std::vector<Migration> postgres = Build(SqlDialect::Postgres);
  return dialect == SqlDialect::Sqlite ? sqlite : postgres;
}

// Either dialect would do, since both come from the same steps. Relies on the highest version
// standing last.
int LatestSchemaVersion() { return Migrations(SqlDialect::Sqlite).back().version; }

}  // namespace yorunagi::server
