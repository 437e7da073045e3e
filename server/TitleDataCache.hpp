#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.hpp"

namespace yorunagi::server {

// The published title data in memory, each entry already written as JSON: a request that has
// checked its ticket (which names the current version) costs no further query and no
// escaping, unless a publication made the copy old.
class TitleDataCache {
 public:
  // The JSON object of the `keys` that exist, in key order, as of `version` or newer.
  std::string ObjectJson(Store& store, std::int64_t version, const std::vector<std::string>& keys);

 private:
  struct Snapshot {
    std::int64_t version = 0;
    std::map<std::string, std::string, std::less<>> members;  // key -> "key":"value"
  };
  std::shared_ptr<const Snapshot> Current(Store& store, std::int64_t version);
  static std::shared_ptr<const Snapshot> Load(Store& store);

  std::mutex mutex;
  std::shared_ptr<const Snapshot> snapshot;
};

}  // namespace yorunagi::server
