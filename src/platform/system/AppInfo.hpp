#pragma once

#include <string>

namespace yorunagi::platform {

// The application's names and version, fixed at build time.
class AppInfo {
 public:
  static std::string Version();
  static std::string CompanyName();
  static std::string ProductName();
};

}  // namespace yorunagi::platform
