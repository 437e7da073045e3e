#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one entry every target defines; the replay program calls it over stored inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace yorunagi::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace yorunagi::fuzz
