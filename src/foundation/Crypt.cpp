/*
 * Turns text into Base64-wrapped AES-128-CBC ciphertext and back, under either the build's key and
 * IV or a pair the caller passes. Encrypting zero-pads the text to whole blocks, runs the cipher
 * and encodes the result; decrypting undoes the encoding, checks the block count and runs the same
 * cipher routine in the other direction. No state is kept between calls, and malformed input or a
 * failed cipher call surfaces as CryptError.
 */
#include "foundation/Crypt.hpp"

#include <openssl/evp.h>

#include <memory>
#include <string_view>

#include "BuildSettings.hpp"

namespace yorunagi {
namespace {

constexpr std::size_t kBlock = 16;

static_assert(std::string_view(build_settings::kAesKey).size() == kBlock, "the save key must be 16 bytes");
static_assert(std::string_view(build_settings::kAesIV).size() == kBlock, "the save IV must be 16 bytes");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// '=' does not pass here, so FromBase64 has to set the trailing padding aside before it tests the
// letters.
bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// OpenSSL gets bare pointers and reads 16 bytes from each, so the sizes must be checked before
// RunCipher is reached.
void CheckKeyAndIv(std::string_view key, std::string_view iv) {
  if (key.size() != kBlock || iv.size() != kBlock) throw CryptError("the save key and IV must be 16 bytes each");
}

// CBC over whole blocks with OpenSSL's padding off; the caller pads.
std::string RunCipher(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
  if (input.empty()) return {};
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw CryptError("cannot create a cipher context");
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    throw CryptError("cannot set up AES-128-CBC");
  }
  // EVP_CipherUpdate may write up to almost one block more than its input, hence the spare block;
  // the resize below cuts back to what was written.
  std::string output(input.size() + kBlock, '\0');
  int written = 0;
  int finalWritten = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
    throw CryptError("AES-128-CBC failed");
  }
  output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
  return output;
}

}  // namespace

std::string Crypt::Encrypt(std::string_view text) {
  return Encrypt(text, build_settings::kAesKey, build_settings::kAesIV);
}

std::string Crypt::Decrypt(std::string_view cryptText) {
  return Decrypt(cryptText, build_settings::kAesKey, build_settings::kAesIV);
}

std::string Crypt::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
  CheckKeyAndIv(key, iv);
  std::string padded(text);
  // Rounds up to whole blocks: 17 bytes become 32, 16 stay 16, and empty text stays empty and
  // encrypts to an empty string.
  padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, '\0');
  return ToBase64(RunCipher(padded, key, iv, true));
}

std::string Crypt::Decrypt(std::string_view cryptText, std::string_view key, std::string_view iv) {
  CheckKeyAndIv(key, iv);
  const std::string cipher = FromBase64(cryptText);
  if (cipher.size() % kBlock != 0) throw CryptError("the ciphertext is not a whole number of AES blocks");
  return RunCipher(cipher, key, iv, false);
}

std::string Crypt::ToBase64(std::string_view bytes) {
  // Four characters per started group of three bytes, plus the NUL that EVP_EncodeBlock appends:
  // 16 bytes need 24 + 1. The returned length excludes the NUL, so the resize drops it.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string Crypt::FromBase64(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsBase64Space(c)) compact.push_back(c);
  }
  if (compact.size() % 4 != 0) throw CryptError("the Base64 text has a length that is not a multiple of 4");
  // At most two '=' count as padding, so in "A===" the remaining one is refused as a letter.
  std::size_t padding = 0;
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i + padding < compact.size(); ++i) {
    if (!IsBase64Letter(compact[i])) throw CryptError("the text is not Base64");
  }
  if (compact.empty()) return {};
  std::string bytes(compact.size() / 4 * 3, '\0');
  const int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
  if (length < 0) throw CryptError("the text is not Base64");
  // EVP_DecodeBlock reports three bytes per group of four, padding included: "QUI=" gives 3, and
  // taking off one '=' leaves the two bytes "AB".
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

}  // namespace yorunagi
