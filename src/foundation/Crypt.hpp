#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace yorunagi {

// Text that is not a save's Base64 ciphertext (bad characters, wrong length).
class CryptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// AES-128-CBC with zero padding, written as Base64: the save file's cipher. Key and IV
// are build settings; a build reads only files written under the same two values.
class Crypt {
 public:
  static std::string Encrypt(std::string_view text);
  // The whole decrypted buffer, padding zeros included. Throws CryptError.
  static std::string Decrypt(std::string_view cryptText);

  // Same cipher under an explicit key and IV (16 bytes each).
  static std::string Encrypt(std::string_view text, std::string_view key, std::string_view iv);
  static std::string Decrypt(std::string_view cryptText, std::string_view key, std::string_view iv);

  // Standard alphabet, "=" padding, no line breaks.
  static std::string ToBase64(std::string_view bytes);
  // White space anywhere is ignored; anything else outside the alphabet throws CryptError.
  static std::string FromBase64(std::string_view text);
};

}  // namespace yorunagi
