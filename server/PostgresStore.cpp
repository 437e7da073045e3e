#include "server/PostgresStore.hpp"

#include <pqxx/pqxx>
#include <utility>

#include "server/PostgresTicketChecks.hpp"

namespace yorunagi::server {

namespace {

// Any key; only serialises concurrent migrations of several servers starting at once.
constexpr std::int64_t kMigrationLock = 0x596f72756e616769;

// Refers to the result's row without copying it, so it may be used only during the reader's
// callback.
class Row : public SqlRow {
 public:
  explicit Row(const pqxx::row& row) : row(row) {}
  std::int64_t Int(int column) const override { return row[column].as<std::int64_t>(); }
  std::string Text(int column) const override { return row[column].as<std::string>(); }

 private:
  const pqxx::row& row;
};

}  // namespace

struct PostgresStore::Pooled {
  explicit Pooled(const std::string& connectionString) : connection(connectionString) {}
  pqxx::connection connection;
};

// One transaction (or none) on a leased connection.
class PostgresStore::Session : public SqlSession {
 public:
  explicit Session(pqxx::transaction_base& work) : work(work) {}

  int Run(const SqlStatement& statement, const std::vector<SqlValue>& values, const RowReader& row) override {
    // libpq takes parameters as text; the statement gives them their types.
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const auto& value : values) {
      texts.push_back(std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                 : std::to_string(std::get<std::int64_t>(value)));
    }
    const auto result = work.exec_prepared(statement.name, pqxx::prepare::make_dynamic_params(texts));
    if (row) {
      for (const auto& r : result) row(Row(r));
    }
    return static_cast<int>(result.affected_rows());
  }
  void Execute(const std::string& sql) override { work.exec(sql); }
  void LockSchema() override { work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock); }
  // The two-key form: a key space apart from the migration lock's.
  void LockKey(const std::string& key) override {
    work.exec_params("SELECT pg_advisory_xact_lock(1, hashtext($1))", key);
  }

 private:
  pqxx::transaction_base& work;
};

PostgresStore::PostgresStore(std::string connection, int poolSize)
    : connectionString(std::move(connection)),
      // A connection the database ended is not lent again.
      pool(
          poolSize, [this] { return Connect(connectionString); },
          [](Pooled& pooled) { return pooled.connection.is_open(); }) {
  Migrate(SqlDialect::Postgres);
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<TicketChecks> PostgresStore::OpenTicketChecks(boost::asio::io_context& loop, int lanes) {
  return std::make_unique<PostgresTicketChecks>(loop, connectionString, lanes, *this);
}

std::unique_ptr<PostgresStore::Pooled> PostgresStore::Connect(const std::string& connectionString) {
  try {
    auto connection = std::make_unique<Pooled>(connectionString);
    for (const auto& statement : Statements()) connection->connection.prepare(statement.name, statement.text);
    return connection;
  } catch (const std::exception& e) {
    // The message may carry the host but never the password: libpq leaves it out.
    throw StoreError(std::string("PostgreSQL: cannot connect: ") + e.what());
  }
}

void PostgresStore::WithSession(Transaction transaction, const std::function<void(SqlSession&)>& work) {
  auto lease = pool.Borrow();
  try {
    if (transaction == Transaction::Yes) {
      pqxx::work changes(lease->connection);
      Session session(changes);
      work(session);
      changes.commit();
    } else {
      pqxx::nontransaction reads(lease->connection);
      Session session(reads);
      work(session);
    }
  } catch (const StoreError&) {
    throw;
  } catch (const std::exception& e) {
    throw StoreError(std::string("PostgreSQL: ") + e.what());
  }
}

}  // namespace yorunagi::server
