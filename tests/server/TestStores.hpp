#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/Store.hpp"

namespace yorunagi::server::testing {

enum class StoreKind { Sqlite, Postgres };
std::string KindName(StoreKind kind);

// A fresh, empty database for one test: a temp SQLite file, or a new database on the test
// PostgreSQL cluster. Removed when the object dies.
class TestDatabase {
 public:
  // nullptr with `skipReason` set when the kind cannot run here.
  static std::unique_ptr<TestDatabase> Create(StoreKind kind, std::string& skipReason);
  ~TestDatabase();

  // Opens a store on the database; several may be open at once (two servers on one store).
  std::unique_ptr<Store> Open(int poolSize = 4) const;
  // Runs plain SQL on the database (to set up cases a store would never write).
  void Execute(const std::string& sql) const;

 private:
  TestDatabase() = default;
  StoreKind kind = StoreKind::Sqlite;
  std::filesystem::path folder;
  std::string adminConnection;
  std::string databaseName;
  std::string location;
};

// A test run on every kind of store: a fresh database and a store open on it. Skipped where
// the kind cannot run; a derived SetUp checks IsSkipped() after this one.
class StoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    std::string skipReason;
    database = TestDatabase::Create(GetParam(), skipReason);
    if (!database) GTEST_SKIP() << skipReason;
    store = database->Open();
  }

  std::unique_ptr<TestDatabase> database;
  std::unique_ptr<Store> store;
};

}  // namespace yorunagi::server::testing
