#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace yorunagi {

// A map that enumerates in insertion order. The store holds a few dozen keys, so a
// linear search beats hashing and keeps the file's pair order stable across saves.
template <class Key, class Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  const Value* Find(const Key& key) const {
    const auto it = Locate(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool Contains(const Key& key) const { return Find(key) != nullptr; }

  // Replaces the value of a present key in place; a new key goes last.
  void Set(Key key, Value value) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end()) {
      it->second = std::move(value);
    } else {
      entries_.emplace_back(std::move(key), std::move(value));
    }
  }

  void Remove(const Key& key) {
    std::erase_if(entries_, [&](const Entry& e) { return e.first == key; });
  }
  void Clear() { entries_.clear(); }

  std::size_t Count() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.first);
    return keys;
  }
  bool operator==(const OrderedMap&) const = default;

 private:
  typename std::vector<Entry>::const_iterator Locate(const Key& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries_;
};

}  // namespace yorunagi
