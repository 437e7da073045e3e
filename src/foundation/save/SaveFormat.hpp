#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/save/OrderedMap.hpp"

namespace yorunagi {

using SaveDictionary = OrderedMap<std::string, std::string>;

// The save file's bytes: byte-order mark, Base64 of the AES ciphertext of the compact
// JSON {"keys":[...],"values":[...]}, line feed.
class SaveFormat {
 public:
  struct Parsed {
    std::optional<SaveDictionary> dictionary;  // empty when the text is not a save
    std::string problem;
  };

  static std::string Plaintext(const SaveDictionary& dictionary);
  static std::string Base64Text(const SaveDictionary& dictionary);
  static std::string FileText(const SaveDictionary& dictionary);

  // Trailing zero characters (the cipher's padding) are ignored.
  static Parsed ParsePlaintext(std::string_view plaintext);
  // A leading byte-order mark and white space in the Base64 are ignored.
  static Parsed ParseFileText(std::string_view fileText);
};

}  // namespace yorunagi
