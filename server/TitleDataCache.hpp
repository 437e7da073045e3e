#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.hpp"

namespace yorunagi::server {

// The published title data in memory: a request that already checked its ticket (which names
// the current version) costs no further query unless a publication made the copy old.
class TitleDataCache {
 public:
  // The values of `keys` that exist, as of `version` or newer.
  std::map<std::string, std::string> Values(Store& store, std::int64_t version, const std::vector<std::string>& keys);

 private:
  std::shared_ptr<const TitleDataSnapshot> Current(Store& store, std::int64_t version);

  std::mutex mutex;
  std::shared_ptr<const TitleDataSnapshot> snapshot;
};

}  // namespace yorunagi::server
