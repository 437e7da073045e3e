// The save's JSON behind the cipher: the input is encrypted with the game's own key first, so
// every input reaches the JSON reader and the stored-value readers through the real decryption.
#include "foundation/Crypt.hpp"
#include "foundation/save/SaveFormat.hpp"
#include "support/FuzzInput.hpp"
#include "support/SaveReading.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fileText = "\xEF\xBB\xBF" + yorunagi::Crypt::Encrypt(yorunagi::fuzz::Text(data, size)) + "\n";
  const auto parsed = yorunagi::SaveFormat::ParseFileText(fileText);
  if (parsed.dictionary) yorunagi::fuzz::ReadEveryValue(*parsed.dictionary);
  return 0;
}
