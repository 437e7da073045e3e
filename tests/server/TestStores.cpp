/*
 * Makes, opens and drops the throwaway databases behind the store tests. Create picks a unique
 * name and builds `location`, which Open hands to OpenStore and Execute uses to reach the database
 * directly. For PostgreSQL, a separate admin connection creates the database and later drops it;
 * its settings come from a state file, and an empty result there means a skip with a reason.
 */
#include "TestStores.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <pqxx/pqxx>
#include <random>

#include "server/StoreOpener.hpp"

namespace yorunagi::server::testing {

namespace {

// A missing file gives an empty string, which Create takes as "no cluster" or "no reason given".
std::string ReadFirstLine(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string UniqueSuffix() {
  static std::atomic<int> counter{0};
  std::random_device random;
  // The process id separates parallel test runs, the counter separates calls within one run, and
  // the random part helps when an id is used again.
  return std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(random() % 100000);
}

}  // namespace

std::string KindName(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }

std::unique_ptr<TestDatabase> TestDatabase::Create(StoreKind kind, std::string& skipReason) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<TestDatabase> db(new TestDatabase());
  // Set before any step that can throw, because the destructor branches on it.
  db->kind = kind;
  if (kind == StoreKind::Sqlite) {
    db->folder = std::filesystem::temp_directory_path() / ("yn-store-" + UniqueSuffix());
    std::filesystem::create_directories(db->folder);
    db->location = (db->folder / "backend.db").string();
    return db;
  }
  const std::string state = YORUNAGI_POSTGRES_STATE;
  db->adminConnection = ReadFirstLine(state + ".conninfo");
  if (db->adminConnection.empty()) {
    const std::string reason = ReadFirstLine(state + ".reason");
    skipReason = "PostgreSQL tests skipped: " +
                 (reason.empty() ? "no test cluster (run through ctest, which starts one)" : reason);
    return nullptr;
  }
  db->databaseName = "yn_test_" + UniqueSuffix();
  pqxx::connection admin(db->adminConnection);
  // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block.
  pqxx::nontransaction work(admin);
  work.exec("CREATE DATABASE " + work.quote_name(db->databaseName));
  // libpq lets a later dbname override an earlier one, so the admin settings can be reused whole.
  db->location = "postgresql:" + db->adminConnection + " dbname=" + db->databaseName;
  return db;
}

TestDatabase::~TestDatabase() {
  try {
    if (kind == StoreKind::Sqlite) {
      std::filesystem::remove_all(folder);
    } else {
      pqxx::connection admin(adminConnection);
      pqxx::nontransaction work(admin);
      // FORCE ends sessions still connected, which would otherwise block the drop.
      work.exec("DROP DATABASE IF EXISTS " + work.quote_name(databaseName) + " WITH (FORCE)");
    }
  } catch (const std::exception&) {
    // A leftover temp database is harmless; the cluster is thrown away.
  }
}

std::unique_ptr<Store> TestDatabase::Open(int poolSize) const { return OpenStore(location, poolSize); }

void TestDatabase::Execute(const std::string& sql) const {
  if (kind == StoreKind::Sqlite) {
    sqlite3* db = nullptr;
    sqlite3_open(location.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  } else {
    pqxx::connection connection(location.substr(std::string("postgresql:").size()));
    pqxx::nontransaction work(connection);
    work.exec(sql);
  }
}

}  // namespace yorunagi::server::testing
