#include "server/TitleDataCache.hpp"

namespace yorunagi::server {

std::shared_ptr<const TitleDataSnapshot> TitleDataCache::Current(Store& store, std::int64_t version) {
  {
    std::lock_guard lock(mutex);
    if (snapshot && snapshot->version >= version) return snapshot;
  }
  // Read outside the lock: requests at the old version meanwhile keep being served.
  auto loaded = std::make_shared<const TitleDataSnapshot>(store.AllTitleData());
  std::lock_guard lock(mutex);
  if (!snapshot || loaded->version > snapshot->version) snapshot = loaded;
  return loaded;
}

std::map<std::string, std::string> TitleDataCache::Values(Store& store, std::int64_t version,
                                                          const std::vector<std::string>& keys) {
  const auto current = Current(store, version);
  std::map<std::string, std::string> found;
  for (const auto& key : keys) {
    const auto value = current->data.find(key);
    if (value != current->data.end()) found.emplace(key, value->second);
  }
  return found;
}

}  // namespace yorunagi::server
