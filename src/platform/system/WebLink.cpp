/*
 * Checks a web address and passes it on to be opened. Open runs the address check first, then
 * calls the custom opener if one is set, or else SDL when a real display runs. Addresses that were
 * handed on are kept in a process-wide list, which grows until it is cleared.
 */
#include "platform/system/WebLink.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/system/RealDisplay.hpp"

namespace yorunagi::platform {
namespace {

constexpr std::size_t kMaxAddressLength = 2048;

WebLink::Opener& CustomOpener() {
  static WebLink::Opener opener;
  return opener;
}

std::vector<std::string>& OpenedList() {
  static std::vector<std::string> opened;
  return opened;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    // std::tolower needs a non-negative value, so bytes above 0x7f are cast first.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool SystemOpen(const std::string& url) {
  if (!HasRealDisplay()) return true;  // headless and tests: recorded only
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace

bool WebLink::IsSafeWebAddress(const std::string& url) {
  if (url.size() > kMaxAddressLength) return false;
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  // Spaces, quotes and control characters never belong in an address handed to the system.
  const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes above 0x7f pass, so UTF-8 text in an address is accepted.
    return byte > 0x20 && byte != 0x7f && c != '"' && c != '\'' && c != '\\' && c != '`';
  });
  if (!plain) return false;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  const std::string host =
      url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool WebLink::Open(const std::string& url) {
  if (!IsSafeWebAddress(url)) return false;
  const bool handed = CustomOpener() ? CustomOpener()(url) : SystemOpen(url);
  if (handed) OpenedList().push_back(url);
  return handed;
}

void WebLink::SetOpener(Opener opener) { CustomOpener() = std::move(opener); }
void WebLink::ResetOpener() { CustomOpener() = nullptr; }
// The reference is to the live list, so later calls to Open and ClearOpened change what the caller
// sees.
const std::vector<std::string>& WebLink::Opened() { return OpenedList(); }
void WebLink::ClearOpened() { OpenedList().clear(); }

}  // namespace yorunagi::platform
