/*
 * Picks the database from the location's prefix alone and opens the store on it; a location with
 * no known prefix becomes a SQLite file path.
 */
#include "server/StoreOpener.hpp"

#include "server/PostgresStore.hpp"
#include "server/SqliteStore.hpp"

namespace yorunagi::server {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool IsPostgresLocation(const std::string& location) {
  return StartsWith(location, "postgresql://") || StartsWith(location, "postgres://") ||
         StartsWith(location, "postgresql:");
}

std::unique_ptr<Store> OpenStore(const std::string& location, int poolSize) {
  if (StartsWith(location, "postgresql://") || StartsWith(location, "postgres://")) {
    return std::make_unique<PostgresStore>(location, poolSize);
  }
  if (StartsWith(location, "postgresql:")) {
    return std::make_unique<PostgresStore>(location.substr(std::string("postgresql:").size()), poolSize);
  }
  const std::string file = StartsWith(location, "sqlite:") ? location.substr(7) : location;
  return std::make_unique<SqliteStore>(file, poolSize);
}

}  // namespace yorunagi::server
