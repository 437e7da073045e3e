/*
 * Keeps one backend in a static slot and fills it on the first request: a configured address leads
 * to an HTTP backend, an empty one to the embedded backend with its own store file and content
 * folder.
 */
#include "services/backend/OnlineBackend.hpp"

#include "BuildSettings.hpp"
#include "platform/core/AppOptions.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/system/DataFolder.hpp"
#include "services/backend/EmbeddedBackend.hpp"
#include "services/backend/HttpBackend.hpp"

namespace yorunagi {

std::unique_ptr<Backend>& OnlineBackend::Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

std::string OnlineBackend::ConfiguredUrl() {
  const std::string& fromCommandLine = platform::AppOptions::Current().backendUrl;
  return fromCommandLine.empty() ? std::string(build_settings::kBackendUrl) : fromCommandLine;
}

Backend& OnlineBackend::Shared() {
  auto& backend = Slot();
  if (!backend) {
    const std::string url = ConfiguredUrl();
    if (!url.empty()) {
      backend = std::make_unique<HttpBackend>(url);
    } else {
      EmbeddedBackend::Options options;
      options.storeFile = platform::DataFolder::FilePath("OnlineBackend.db");
      options.contentFolder = platform::Resources::Root() + "/Online";
      backend = std::make_unique<EmbeddedBackend>(options);
    }
  }
  return *backend;
}

// The old backend is destroyed here, so a reference taken from Shared() earlier must not be used
// afterwards.
void OnlineBackend::Replace(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

}  // namespace yorunagi
