/*
 * Turns one line of game output into a typed event, an error text or neither. ParseAutoplayLine
 * checks the prefix and the kind, splits the rest into key=value fields and passes them to the
 * function for that kind. These functions draw on a FieldReader that returns a default for a bad
 * field and remembers the first problem, so they run through without checks and the error is
 * looked at once, at the end.
 */
#include "sim/AutoplayLine.hpp"

#include <algorithm>
#include <charconv>

namespace yorunagi::tools {
namespace {

constexpr std::string_view kPrefix = "autoplay ";

using Fields = std::map<std::string, std::string, std::less<>>;

// Runs of blanks and tabs count as one gap, so no empty words come out. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    std::size_t end = start;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

// The whole text as a number of type T, or nothing.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end it reports must be the
  // end of the text. 12 passes; 12x, an empty text and a value too large for T do not.
  if (text.empty() || code != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the wanted keys of one line; the first problem is kept in `error`.
class FieldReader {
 public:
  FieldReader(std::string kind, Fields fields) : kind(std::move(kind)), fields(std::move(fields)) {}

  const std::string& Error() const { return error; }
  const Fields& All() const { return fields; }

  std::string Text(const char* key) { return Required(key).value_or(""); }

  int Int(const char* key) {
    const auto text = Required(key);
    return text ? Whole(key, *text) : 0;
  }

  double Number(const char* key) {
    const auto text = Required(key);
    if (!text) return 0;
    const auto value = ParseWhole<double>(*text);
    // A negative number is reported with the same message as text that is no number.
    if (!value || *value < 0) Fail(key, "is not a number");
    return value.value_or(0);
  }

  bool Result(const char* key) {
    const std::string value = Text(key);
    if (error.empty() && value != "won" && value != "lost") Fail(key, "is not won or lost");
    return value == "won";
  }

  // A whole number that may be left out or given as "-" (an enemy id, soul, points).
  std::optional<int> OptionalInt(const char* key) {
    const auto found = fields.find(std::string_view(key));
    if (found == fields.end() || found->second == "-") return std::nullopt;
    return Whole(key, found->second);
  }

  std::vector<int> IntList(const char* key) {
    std::vector<int> values;
    const std::string text = Text(key);
    if (text.empty() || text == "-") return values;
    std::size_t start = 0;
    // For "3,5" start goes 0, 2, 4 and the loop ends after two items. For "3," start reaches 2,
    // the size of the text, so the empty last item is still read and reported as an error.
    while (start <= text.size()) {
      const std::size_t comma = std::min(text.find(',', start), text.size());
      values.push_back(Whole(key, std::string_view(text).substr(start, comma - start)));
      start = comma + 1;
    }
    return values;
  }

 private:
  std::optional<std::string> Required(const char* key) {
    const auto found = fields.find(std::string_view(key));
    if (found != fields.end()) return found->second;
    Fail(key, "is missing");
    return std::nullopt;
  }

  int Whole(const char* key, std::string_view text) {
    const auto value = ParseWhole<int>(text);
    if (!value) Fail(key, "is not a whole number");
    return value.value_or(0);
  }

  void Fail(const char* key, const char* what) {
    // Later problems are dropped, so the report names the first field that failed.
    if (error.empty()) error = "autoplay " + kind + ": " + key + " " + what;
  }

  std::string kind;
  Fields fields;
  std::string error;
};

// Only killer may be left out; a line without one of the other keys is an error. Extra keys are
// ignored.
StageLine ReadStage(FieldReader& read) {
  StageLine line;
  line.run = read.Int("run");
  line.character = read.Text("character");
  line.gameLv = read.Text("gameLv");
  line.mode = read.Text("mode");
  line.no = read.Int("no");
  line.waves = read.Int("waves");
  line.won = read.Result("result");
  line.level = read.Int("level");
  line.hp = read.Int("hp");
  line.seconds = read.Number("seconds");
  line.killer = read.OptionalInt("killer");
  return line;
}

RunLine ReadRun(FieldReader& read) {
  RunLine line;
  line.run = read.Int("run");
  line.character = read.Text("character");
  line.gameLv = read.Text("gameLv");
  line.won = read.Result("result");
  line.disasters = read.Int("disasters");
  // The key itself is required, but "-" or nothing after the equals sign gives an empty list.
  line.disasterLevels = read.IntList("disasterLevels");
  line.soul = read.OptionalInt("soul");
  line.points = read.OptionalInt("points");
  line.seconds = read.Number("seconds");
  line.stages = read.Int("stages");
  line.killer = read.OptionalInt("killer");
  return line;
}

SummaryLine ReadSummary(FieldReader& read) {
  SummaryLine line;
  line.runs = read.Int("runs");
  line.won = read.Int("won");
  line.seconds = read.Number("seconds");
  line.wallSeconds = read.Number("wallSeconds");
  line.speed = read.Number("speed");
  return line;
}

// The bot may add keys to this line as it learns more panels: every whole number is kept.
EditLine ReadEdit(FieldReader& read) {
  EditLine line;
  line.run = read.Int("run");
  for (const auto& [key, text] : read.All()) {
    // A value that is not a whole number is skipped without an error; run is the one key this kind
    // requires.
    const auto value = ParseWhole<int>(text);
    if (key != "run" && value) line.counts[key] = *value;
  }
  return line;
}

}  // namespace

ParsedLine ParseAutoplayLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  if (text.substr(0, kPrefix.size()) != kPrefix) return {};
  const std::vector<std::string_view> words = SplitWords(text.substr(kPrefix.size()));
  if (words.empty()) return {std::nullopt, "autoplay line without a kind"};
  const std::string kind(words[0]);
  // A kind not listed here is treated like foreign output. A new kind needs an entry here as well
  // as a branch below, or its lines vanish without an error.
  if (kind != "stage" && kind != "run" && kind != "summary" && kind != "edit" && kind != "error") return {};
  Fields fields;
  for (std::size_t i = 1; i < words.size(); ++i) {
    // Splits at the first equals sign, so a=b=c gives key a with value b=c. An empty value is
    // allowed, an empty key is not. If a key comes twice, the later value wins.
    const std::size_t equals = words[i].find('=');
    if (equals == std::string_view::npos || equals == 0) {
      return {std::nullopt, "autoplay " + kind + ": \"" + std::string(words[i]) + "\" is not key=value"};
    }
    fields[std::string(words[i].substr(0, equals))] = std::string(words[i].substr(equals + 1));
  }
  FieldReader read(kind, std::move(fields));
  AutoplayEvent event;
  if (kind == "stage") {
    event = ReadStage(read);
  } else if (kind == "run") {
    event = ReadRun(read);
  } else if (kind == "summary") {
    event = ReadSummary(read);
  } else if (kind == "edit") {
    event = ReadEdit(read);
  } else {
    event = ErrorLine{read.Text("message")};
  }
  // Bad fields were filled with 0 or empty text, so an event built from them must be dropped here.
  if (!read.Error().empty()) return {std::nullopt, read.Error()};
  return {std::move(event), {}};
}

}  // namespace yorunagi::tools
