/*
 * Splits comma-separated text into records of fields and converts single cells to numbers or
 * booleans. Parsing first normalises the whole text, then walks it once with a cursor and a line
 * counter that the record and field readers share. The first error stops the walk and empties the
 * result, so a caller sees either complete records or an error. Cell conversion is a separate step
 * that the caller applies to field text afterwards.
 */
#include "foundation/Csv.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace yorunagi {
namespace {

// Strips a leading byte-order mark and drops each '\r' that stands right before '\n', inside
// quoted fields too, so the parser has a single line end to handle. A lone '\r' stays as data.
std::string Normalise(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) {
    text.remove_prefix(kBom.size());
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string_view Trim(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) {
    cell.remove_prefix(1);
  }
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) {
    cell.remove_suffix(1);
  }
  return cell;
}

// Walks the text once; stops at the first malformed field.
class Parser {
 public:
  explicit Parser(std::string text) : text_(std::move(text)) {}

  Csv::Document Run() {
    Csv::Document document;
    // Each pass consumes at least one character or records an error, so the loop ends. A line feed
    // at the end of the text starts no further record.
    while (pos_ < text_.size() && !error_) {
      Csv::Record record = ReadRecord();
      if (!IsBlank(record)) {
        document.records.push_back(std::move(record));
      }
    }
    if (error_) {
      document.records.clear();
      document.error = error_;
    }
    return document;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }

  // An empty line parses as one empty field, and so does a line holding just "". The quote flag
  // tells them apart: the first is skipped, the second is kept.
  bool IsBlank(const Csv::Record& record) const {
    return record.fields.size() == 1 && record.fields[0].text.empty() && !lastRecordHadQuote_;
  }

  void Fail(int line, int column, std::string message) {
    if (!error_) {
      error_ = Csv::ParseError{line, column, std::move(message)};
    }
  }

  Csv::Record ReadRecord() {
    Csv::Record record;
    record.line = line_;
    lastRecordHadQuote_ = false;
    while (!error_) {
      Csv::Field field;
      field.line = line_;
      const int column = static_cast<int>(record.fields.size()) + 1;
      if (!AtEnd() && Peek() == '"') {
        lastRecordHadQuote_ = true;
        ReadQuoted(field, column);
      } else {
        ReadPlain(field, column);
      }
      record.fields.push_back(std::move(field));
      // A comma promises another field, even at the end of the text: "a," yields two fields, the
      // second one empty.
      if (!AtEnd() && Peek() == ',') {
        ++pos_;
        continue;
      }
      if (!AtEnd()) {  // the line feed that ends the record
        ++pos_;
        ++line_;
      }
      break;
    }
    return record;
  }

  void ReadQuoted(Csv::Field& field, int column) {
    const int openLine = line_;
    ++pos_;
    while (true) {
      if (AtEnd()) {
        // Reported at the line where the quote opened, since by now the cursor has run to the end
        // of the text.
        Fail(openLine, column, "quoted field is never closed");
        return;
      }
      const char c = Peek();
      if (c == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          field.text.push_back('"');
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      // Line breaks inside quotes still count, which keeps the line numbers of later fields and
      // records true to the file.
      if (c == '\n') {
        ++line_;
      }
      field.text.push_back(c);
      ++pos_;
    }
    if (!AtEnd() && Peek() != ',' && Peek() != '\n') {
      Fail(line_, column, "text after the closing quote of a field");
    }
  }

  void ReadPlain(Csv::Field& field, int column) {
    while (!AtEnd() && Peek() != ',' && Peek() != '\n') {
      if (Peek() == '"') {
        Fail(line_, column, "quote inside a field that does not start with a quote");
        return;
      }
      field.text.push_back(Peek());
      ++pos_;
    }
  }

  std::string text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool lastRecordHadQuote_ = false;
  std::optional<Csv::ParseError> error_;
};

}  // namespace

Csv::Document Csv::Parse(std::string_view text) { return Parser(Normalise(text)).Run(); }

namespace {

// Locale-independent and strict: the whole cell must be the number.
template <class Number>
std::optional<Number> ParseNumber(std::string_view cell) {
  cell = Trim(cell);
  if (cell.empty()) {
    // Zero for an empty or blank cell; a caller that must reject blanks has to test for them
    // first.
    return Number{};
  }
  Number value{};
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // from_chars stops at the first character it can't use, so the end check is what refuses
  // "12abc", or "1.5" read as an int. An out-of-range value fails through ec.
  if (ec != std::errc() || end != cell.data() + cell.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int> Csv::ParseInt(std::string_view cell) { return ParseNumber<int>(cell); }

std::optional<float> Csv::ParseFloat(std::string_view cell) {
  const std::optional<float> value = ParseNumber<float>(cell);
  // from_chars also accepts "inf" and "nan" for floats, which are refused here.
  if (value && !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> Csv::ParseBool(std::string_view cell) {
  cell = Trim(cell);
  std::string lower(cell);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 have where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.empty() || lower == "false" || lower == "0") {
    return false;
  }
  if (lower == "true" || lower == "1") {
    return true;
  }
  return std::nullopt;
}

}  // namespace yorunagi
