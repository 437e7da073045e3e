#include "foundation/save/SaveFormat.hpp"

#include <utility>

#include "foundation/Crypt.hpp"
#include "foundation/save/RecordJson.hpp"
#include "foundation/save/Serialization.hpp"

namespace yorunagi {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using save_json::Json;

SaveFormat::Parsed Failure(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Both lists must be there and hold only strings: a half-read map would be saved back
// over the player's data.
bool ReadStrings(const Json& object, const char* name, std::vector<std::string>& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_array()) return false;
  for (const Json& element : *it) {
    if (!element.is_string()) return false;
  }
  return save_json::Read(*it, out);
}

}  // namespace

std::string SaveFormat::Plaintext(const SaveDictionary& dictionary) {
  Serialization<std::string, std::string> wrapper(dictionary);
  wrapper.OnBeforeSerialize();
  return save_json::Dump(save_json::ToJson(wrapper));
}

std::string SaveFormat::Base64Text(const SaveDictionary& dictionary) { return Crypt::Encrypt(Plaintext(dictionary)); }

std::string SaveFormat::FileText(const SaveDictionary& dictionary) {
  std::string text(kByteOrderMark);
  text += Base64Text(dictionary);
  text += '\n';
  return text;
}

SaveFormat::Parsed SaveFormat::ParsePlaintext(std::string_view plaintext) {
  while (!plaintext.empty() && plaintext.back() == '\0') plaintext.remove_suffix(1);
  const Json json = Json::parse(plaintext, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Failure("the decrypted text is not a JSON object");
  Serialization<std::string, std::string> wrapper;
  if (!ReadStrings(json, "keys", wrapper.keys) || !ReadStrings(json, "values", wrapper.values)) {
    return Failure("the decrypted JSON has no lists of keys and values");
  }
  wrapper.OnAfterDeserialize();
  SaveDictionary dictionary = wrapper.ToDictionary();
  // The store never writes an empty key and refuses to read one; a file holding one would
  // list a key that no reader can read.
  dictionary.Remove("");
  return {std::move(dictionary), {}};
}

SaveFormat::Parsed SaveFormat::ParseFileText(std::string_view fileText) {
  if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
  std::string plaintext;
  try {
    plaintext = Crypt::Decrypt(fileText);
  } catch (const CryptError& error) {
    return Failure(error.what());
  }
  return ParsePlaintext(plaintext);
}

}  // namespace yorunagi
