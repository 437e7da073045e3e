#pragma once

#include <string>
#include <vector>

namespace yorunagi::server {

// The whole program: `serve` (the default) or `admin …`. Returns the exit code.
int RunBackendCommandLine(const std::vector<std::string>& args);

}  // namespace yorunagi::server
