#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/save/OrderedMap.hpp"
#include "foundation/save/RecordJson.hpp"

namespace yorunagi {

template <class... Types>
class Serialization;

// A list as a record, so it is stored as {"target":[...]}.
template <class T>
class Serialization<T> {
 public:
  std::vector<T> target;

  Serialization() = default;
  explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
  std::vector<T> ToList() const { return target; }

  static constexpr auto Fields() { return std::make_tuple(save_json::Field{"target", &Serialization::target}); }
};

// A map as two index-aligned lists, stored as {"keys":[...],"values":[...]}.
template <class TKey, class TValue>
class Serialization<TKey, TValue> {
 public:
  std::vector<TKey> keys;
  std::vector<TValue> values;

  Serialization() = default;
  explicit Serialization(OrderedMap<TKey, TValue> map) : target_(std::move(map)) {}

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : target_.Entries()) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // Pairs up to the shorter list. A key listed twice keeps its later value instead of
  // making the whole map unreadable.
  void OnAfterDeserialize() {
    target_ = OrderedMap<TKey, TValue>();
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) target_.Set(keys[i], values[i]);
  }

  const OrderedMap<TKey, TValue>& ToDictionary() const { return target_; }

  static constexpr auto Fields() {
    return std::make_tuple(save_json::Field{"keys", &Serialization::keys},
                           save_json::Field{"values", &Serialization::values});
  }

 private:
  OrderedMap<TKey, TValue> target_;
};

}  // namespace yorunagi
