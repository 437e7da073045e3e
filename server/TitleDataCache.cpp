/*
 * Joins requested title data into one JSON object from entries escaped in advance. ObjectJson gets
 * a snapshot from Current, which hands out the one in memory while it is recent enough and
 * otherwise has Load build another. A shared snapshot is const, so requests read it without the
 * lock even after a newer one replaces it.
 */
#include "server/TitleDataCache.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

namespace yorunagi::server {

std::shared_ptr<const TitleDataCache::Snapshot> TitleDataCache::Load(Store& store) {
  auto loaded = std::make_shared<Snapshot>();
  const auto data = store.AllTitleData();
  loaded->version = data.version;
  for (const auto& [key, value] : data.data) {
    loaded->members.emplace(key, nlohmann::json(key).dump() + ":" + nlohmann::json(value).dump());
  }
  return loaded;
}

std::shared_ptr<const TitleDataCache::Snapshot> TitleDataCache::Current(Store& store, std::int64_t version) {
  {
    std::lock_guard lock(mutex);
    if (snapshot && snapshot->version >= version) return snapshot;
  }
  // Read outside the lock: requests at the old version meanwhile keep being served.
  auto loaded = Load(store);
  std::lock_guard lock(mutex);
  // Loads may overlap, and the one finishing last must not put back an older version.
  if (!snapshot || loaded->version > snapshot->version) snapshot = loaded;
  return loaded;
}

std::string TitleDataCache::ObjectJson(Store& store, std::int64_t version, const std::vector<std::string>& keys) {
  const auto current = Current(store, version);
  std::vector<std::string_view> wanted(keys.begin(), keys.end());
  std::sort(wanted.begin(), wanted.end());
  // Keys b, a, b become a, b; a repeated key would otherwise be written twice.
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::string object = "{";
  for (const auto key : wanted) {
    const auto member = current->members.find(key);
    if (member == current->members.end()) continue;
    if (object.size() > 1) object += ',';
    object += member->second;
  }
  return object + "}";
}

}  // namespace yorunagi::server
