#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/core/CacheFigures.hpp"

namespace yorunagi::platform {

// Values kept by key within a byte budget. Finding a value makes it the most recently used;
// when a new value does not fit, the least recently used go one at a time until it does.
// `release` frees a value that leaves (a texture, a surface); the cache owns what it holds.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class ByteBudgetLru {
 public:
  using Release = std::function<void(Value&)>;

  ByteBudgetLru(std::size_t budgetBytes, Release release) : budget_(budgetBytes), release_(std::move(release)) {}
  ~ByteBudgetLru() { Clear(); }
  ByteBudgetLru(const ByteBudgetLru&) = delete;
  ByteBudgetLru& operator=(const ByteBudgetLru&) = delete;

  // The kept value, now the most recently used; nullptr when it is not kept.
  Value* Find(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    recent_.splice(recent_.begin(), recent_, found->second);
    return &found->second->value;
  }

  // Keeps `value` (replacing one kept under the same key) after making room for it. A value
  // larger than the whole budget is released at once and nullptr returned: keeping it would
  // empty the cache for one entry.
  Value* Put(const Key& key, Value value, std::size_t bytes) {
    Erase(key);
    if (bytes > budget_) {
      if (release_) release_(value);
      return nullptr;
    }
    while (bytes_ + bytes > budget_ && !recent_.empty()) DropOldest();
    recent_.push_front({key, std::move(value), bytes});
    index_[key] = recent_.begin();
    bytes_ += bytes;
    return &recent_.front().value;
  }

  void Erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    Drop(found->second);
  }

  // Drops every value the caller's test finds stale (e.g. unused for a while).
  template <typename Predicate>
  void EraseIf(Predicate stale) {
    for (auto it = recent_.begin(); it != recent_.end();) {
      auto next = std::next(it);
      if (stale(it->key, it->value)) Drop(it);
      it = next;
    }
  }

  void Clear() {
    while (!recent_.empty()) DropOldest();
  }

  // A smaller budget drops the oldest values at once.
  void SetBudget(std::size_t budgetBytes) {
    budget_ = budgetBytes;
    while (bytes_ > budget_ && !recent_.empty()) DropOldest();
  }

  std::size_t Bytes() const { return bytes_; }
  std::size_t Count() const { return index_.size(); }
  std::size_t Budget() const { return budget_; }
  std::int64_t Evictions() const { return evictions_; }
  CacheFigures Figures() const { return {bytes_, budget_, index_.size(), evictions_}; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t bytes;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void Drop(Iterator it) {
    if (release_) release_(it->value);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    recent_.erase(it);
  }

  void DropOldest() {
    ++evictions_;
    Drop(std::prev(recent_.end()));
  }

  std::size_t budget_;
  Release release_;
  std::list<Entry> recent_;  // most recently used first
  std::unordered_map<Key, Iterator, Hash> index_;
  std::size_t bytes_ = 0;
  std::int64_t evictions_ = 0;
};

}  // namespace yorunagi::platform
