#pragma once

#include <string>
#include <vector>

namespace yorunagi::server {

// The schema, one step per version; a step is a list of statements run in one transaction.
// Steps are only ever appended: a database at version n runs steps n+1 onwards.
struct Migration {
  int version;
  std::vector<std::string> statements;
};

enum class SqlDialect { Sqlite, Postgres };

const std::vector<Migration>& Migrations(SqlDialect dialect);
int LatestSchemaVersion();

}  // namespace yorunagi::server
