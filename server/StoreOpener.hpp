#pragma once

#include <memory>
#include <string>

#include "server/Store.hpp"

namespace yorunagi::server {

// "postgresql://…" / "postgres://…" URIs, or "postgresql:" followed by a libpq key=value string,
// open PostgreSQL; anything else is a SQLite file path (an optional "sqlite:" prefix is dropped).
// Throws StoreError.
std::unique_ptr<Store> OpenStore(const std::string& location, int poolSize);
bool IsPostgresLocation(const std::string& location);

}  // namespace yorunagi::server
