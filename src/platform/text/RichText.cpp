#include "platform/text/RichText.hpp"

#include <algorithm>
#include <optional>

namespace yorunagi::platform {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void Append(std::vector<RichText::Line>& lines, std::string_view piece, Color color) {
  if (piece.empty()) return;
  auto& line = lines.back();
  if (!line.empty() && line.back().color == color) {
    line.back().text.append(piece);
  } else {
    line.push_back({std::string(piece), color});
  }
}

}  // namespace

std::vector<RichText::Line> RichText::Parse(std::string_view text, Color baseColor) {
  std::vector<Line> lines(1);
  std::vector<Color> colors{baseColor};
  std::size_t i = 0;
  // A tag ends at the first '>' before the line ends. Remembered, so a line full of '<' that
  // never close is scanned once, not once per '<'.
  std::size_t tagStop = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c == '<') {
      if (tagStop <= i) tagStop = std::min(text.find_first_of(">\n", i), text.size());
      const std::size_t close = tagStop;
      if (close < text.size() && text[close] == '>') {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool consumed = true;
        if (StartsWith(tag, "color=")) {
          std::string_view value = tag.substr(6);
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
          if (auto parsed = Color::Parse(value)) {
            colors.push_back(*parsed);
          } else {
            consumed = false;
          }
        } else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                   StartsWith(tag, "size=")) {
          // Accepted, not styled.
        } else {
          consumed = false;
        }
        if (consumed) {
          i = close + 1;
          continue;
        }
      }
    }
    // Copy plain characters up to the next special one.
    std::size_t next = text.find_first_of("<\n\r", i + 1);
    if (next == std::string_view::npos) next = text.size();
    Append(lines, text.substr(i, next - i), colors.back());
    i = next;
  }
  return lines;
}

std::string RichText::Plain(std::string_view text) {
  std::string plain;
  std::size_t readEnd = 0;  // end of what is read before a hidden tail
  bool hiddenTail = false;
  const auto lines = Parse(text, Color::White());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) plain += '\n';
    for (const auto& span : lines[l]) {
      // An invisible span is not read, nor the line breaks inside a hidden tail.
      hiddenTail = span.color.a <= 0.0f;
      if (hiddenTail) continue;
      plain += span.text;
      readEnd = plain.size();
    }
  }
  if (hiddenTail) plain.resize(readEnd);
  return plain;
}

}  // namespace yorunagi::platform
