#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yorunagi {

// Comma-separated text as spreadsheets write it: quoted fields may hold commas,
// doubled quotes and line breaks. A byte-order mark and CRLF line ends are accepted.
class Csv {
 public:
  struct Field {
    std::string text;
    int line = 0;  // file line where the field starts, from 1
  };

  struct Record {
    int line = 0;  // file line where the record starts, from 1
    std::vector<Field> fields;
  };

  struct ParseError {
    int line = 0;
    int column = 0;  // field number within the record, from 1
    std::string message;
  };

  struct Document {
    std::vector<Record> records;
    std::optional<ParseError> error;  // set when the text is malformed; records are then empty
  };

  // Blank lines between records are skipped.
  static Document Parse(std::string_view text);

  // Strict cell readers; an empty cell reads 0 / false.
  static std::optional<int> ParseInt(std::string_view cell);
  static std::optional<float> ParseFloat(std::string_view cell);
  // TRUE/FALSE in any letter case, or 1/0.
  static std::optional<bool> ParseBool(std::string_view cell);
};

}  // namespace yorunagi
