/*
 * Hands out the application's names and version as strings, taken from constants in the build
 * settings.
 */
#include "platform/system/AppInfo.hpp"

#include "BuildSettings.hpp"

namespace yorunagi::platform {

std::string AppInfo::Version() { return build_settings::kVersion; }
std::string AppInfo::CompanyName() { return build_settings::kCompanyName; }
std::string AppInfo::ProductName() { return build_settings::kProductName; }

}  // namespace yorunagi::platform
