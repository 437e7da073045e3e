#pragma once

#include <functional>
#include <string>
#include <vector>

namespace yorunagi::platform {

// Opens a web address in the user's browser. Only plain http and https addresses are
// handed to the system; anything else is refused.
class WebLink {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  // True when the address was accepted and handed on.
  static bool Open(const std::string& url);

  static bool IsSafeWebAddress(const std::string& url);

  // Replaces the system browser (tests, headless runs). Without one, addresses are only
  // recorded while no real display runs, so headless runs and tests never start a browser.
  static void SetOpener(Opener opener);
  static void ResetOpener();

  // Every address accepted since the last ClearOpened(), in order.
  static const std::vector<std::string>& Opened();
  static void ClearOpened();
};

}  // namespace yorunagi::platform
