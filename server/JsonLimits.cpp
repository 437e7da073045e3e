/*
 * Measures nesting in one pass over the text, ignoring brackets inside strings, and calls the
 * parser only when the limit holds; too deep and malformed text both end as a discarded value,
 * without an exception.
 */
#include "server/JsonLimits.hpp"

namespace yorunagi::server {

namespace {

// The deepest nesting of arrays and objects, counted before anything is built.
bool NestsWithin(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // An escape covers one character, so the quote in \" does not end the string and a bracket
      // after it stays uncounted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The check above keeps the unsigned depth from wrapping on a stray closing bracket, which
      // the parser then rejects.
      --depth;
    }
  }
  return true;
}

}  // namespace

nlohmann::json ParseJsonWithin(std::string_view text, std::size_t maxDepth) {
  if (!NestsWithin(text, maxDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace yorunagi::server
