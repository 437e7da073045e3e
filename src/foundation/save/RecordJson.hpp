#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace yorunagi::save_json {

// Objects keep their fields in the order written: records are stored field by field
// in declaration order.
using Json = nlohmann::ordered_json;

// One public field of a record, by its stored name.
template <class Record, class Value>
struct Field {
  const char* name;
  Value Record::*member;
};
// Spelt out for compilers without deduction for aggregates (clang before 17).
template <class Record, class Value>
Field(const char*, Value Record::*) -> Field<Record, Value>;

// A record lists its fields, in declaration order, from a static Fields().
template <class T>
concept Record = requires {
  T::Fields();
};

Json ToJson(int value);
Json ToJson(const std::string& value);
template <class T>
Json ToJson(const std::vector<T>& list);
template <Record T>
Json ToJson(const T& record);

// Readers leave `out` as it was and return false when the JSON is not of the type.
bool Read(const Json& json, int& out);
bool Read(const Json& json, std::string& out);
template <class T>
bool Read(const Json& json, std::vector<T>& out);
template <Record T>
bool Read(const Json& json, T& out);

inline Json ToJson(int value) { return value; }
inline Json ToJson(const std::string& value) { return value; }

template <class T>
Json ToJson(const std::vector<T>& list) {
  Json array = Json::array();
  for (const T& element : list) array.push_back(ToJson(element));
  return array;
}

template <Record T>
Json ToJson(const T& record) {
  Json object = Json::object();
  std::apply([&](const auto&... field) { ((object[field.name] = ToJson(record.*(field.member))), ...); }, T::Fields());
  return object;
}

inline bool Read(const Json& json, int& out) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (json.is_number_integer()) {
    const auto wide = json.is_number_unsigned() ? static_cast<long double>(json.get<std::uint64_t>())
                                                : static_cast<long double>(json.get<std::int64_t>());
    if (wide < kMin || wide > kMax) return false;
    out = static_cast<int>(wide);
    return true;
  }
  if (json.is_number_float()) {
    const double value = json.get<double>();
    if (!std::isfinite(value) || value != std::trunc(value) || value < kMin || value > kMax) return false;
    out = static_cast<int>(value);
    return true;
  }
  return false;
}

inline bool Read(const Json& json, std::string& out) {
  if (!json.is_string()) return false;
  out = json.get<std::string>();
  return true;
}

// Elements that are not of the type are left out rather than losing the whole list.
template <class T>
bool Read(const Json& json, std::vector<T>& out) {
  if (!json.is_array()) return false;
  std::vector<T> list;
  list.reserve(json.size());
  for (const Json& element : json) {
    T value{};
    if (Read(element, value)) list.push_back(std::move(value));
  }
  out = std::move(list);
  return true;
}

// A missing or mistyped field keeps the value `out` already holds (a new record's
// initial value); unknown fields are ignored.
template <Record T>
bool Read(const Json& json, T& out) {
  if (!json.is_object()) return false;
  std::apply(
      [&](const auto&... field) {
        ((json.contains(field.name) ? void(Read(json[field.name], out.*(field.member))) : void()), ...);
      },
      T::Fields());
  return true;
}

// Whether the JSON is exactly of the type: every element of a list and every field
// present in a record reads without falling back. Missing and unknown fields are fine.
template <class T>
bool Conforms(const Json& json) {
  if constexpr (Record<T>) {
    if (!json.is_object()) return false;
    return std::apply(
        [&](const auto&... field) {
          return ((!json.contains(field.name) ||
                   Conforms<std::remove_cvref_t<decltype(std::declval<T&>().*(field.member))>>(json[field.name])) &&
                  ...);
        },
        T::Fields());
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    if (!json.is_array()) return false;
    for (const Json& element : json) {
      if (!Conforms<typename T::value_type>(element)) return false;
    }
    return true;
  } else {
    T value{};
    return Read(json, value);
  }
}

// Compact text as stored. Text that is not valid UTF-8 is written with U+FFFD, so a
// save never fails on it.
inline std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace yorunagi::save_json
