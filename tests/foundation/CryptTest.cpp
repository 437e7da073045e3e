/*
 * Checks encryption with zero padding and Base64 wrapping, the refusal of malformed input, and
 * that key and IV both matter.
 */
#include <gtest/gtest.h>

#include "foundation/Crypt.hpp"

namespace yorunagi {
namespace {

TEST(CryptTest, ZeroPaddingFillsOnlyTheLastBlock) {
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u}) {
    const std::string text(length, 'x');
    const std::string cipher = Crypt::FromBase64(Crypt::Encrypt(text));
    // Length 17 gives (17 + 15) / 16 * 16 = 32, while 16 stays 16: a full block gains no extra
    // padding block.
    EXPECT_EQ(cipher.size(), (length + 15) / 16 * 16) << length;
    // Decrypt leaves the padding on, so the expected text carries the zero bytes and callers must
    // cope with them.
    std::string padded = text;
    padded.resize(cipher.size(), '\0');
    EXPECT_EQ(Crypt::Decrypt(Crypt::Encrypt(text)), padded) << length;
  }
  EXPECT_EQ(Crypt::Encrypt(""), "");
}

TEST(CryptTest, Base64IsStandardOnOneLineAndReadsThroughWhiteSpace) {
  // These bytes split into the six-bit values 62, 63, 63, 62, the two places where the standard
  // and URL-safe alphabets differ.
  EXPECT_EQ(Crypt::ToBase64("\xfb\xff\xfe"), "+//+");
  EXPECT_EQ(Crypt::ToBase64("ab"), "YWI=");
  EXPECT_EQ(Crypt::ToBase64(std::string(100, 'z')).find('\n'), std::string::npos);
  EXPECT_EQ(Crypt::FromBase64(" YW\r\nI=\n"), "ab");
  EXPECT_EQ(Crypt::FromBase64("YQ=="), "a");
  EXPECT_EQ(Crypt::FromBase64(""), "");
}

TEST(CryptTest, TextThatIsNotACiphertextIsRefused) {
  for (const char* text : {"YWI", "YW=I", "Y===", "YW!=", "\xEF\xBB\xBFYWJj", "YWJj"}) {
    EXPECT_THROW(Crypt::Decrypt(text), CryptError) << text;  // bad Base64, or not whole AES blocks
  }
  // The IV has its 16 bytes, so the five-byte key alone causes the error.
  EXPECT_THROW(Crypt::Encrypt("x", "short", "0123456789abcdef"), CryptError);
}

TEST(CryptTest, KeyAndIvBothChangeTheCiphertext) {
  const std::string text = "{\"keys\":[],\"values\":[]}";
  const std::string a = Crypt::Encrypt(text, "0123456789abcdef", "0000000000000000");
  EXPECT_NE(a, Crypt::Encrypt(text, "0123456789abcdeg", "0000000000000000"));
  EXPECT_NE(a, Crypt::Encrypt(text, "0123456789abcdef", "0000000000000001"));
  // The 23-byte text comes back as 32 bytes; substr drops the nine padding zeros.
  EXPECT_EQ(Crypt::Decrypt(a, "0123456789abcdef", "0000000000000000").substr(0, text.size()), text);
}

}  // namespace
}  // namespace yorunagi
