#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "server/Store.hpp"

namespace yorunagi::server {

// The studio's admin commands on a store:
//   publish-title-data FILE | publish-news FILE | list-accounts | revoke-tickets USER
// Returns the process exit code; prints results to `out` and problems to `err`.
int RunAdminCommand(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace yorunagi::server
