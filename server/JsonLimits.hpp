#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace yorunagi::server {

// Nesting the server accepts in what it reads: requests are shallow, the admin's files a little deeper.
constexpr std::size_t kMaxRequestDepth = 8;
constexpr std::size_t kMaxFileDepth = 64;

// Parses `text`, or gives a discarded value when it is not JSON or nests deeper than
// `maxDepth` arrays and objects (a deep value would overflow the stack when written out).
nlohmann::json ParseJsonWithin(std::string_view text, std::size_t maxDepth);

}  // namespace yorunagi::server
