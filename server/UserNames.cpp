/*
 * Turns a raw name into the text to keep and a key under which look-alike names meet. Read
 * normalises to NFC first, so the character, white space and length checks see the form that is
 * returned, and derives the key from that same form. The ICU checker is opened once in the
 * constructor and then shared by the const Read calls.
 */
#include "server/UserNames.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <stdexcept>

namespace yorunagi::server {

namespace {

// Characters that are invisible, reorder text or are not characters yet.
bool IsRefused(UChar32 c) {
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED: return true;
    default: return false;
  }
}

bool HasRefusedCharacters(const icu::UnicodeString& text) {
  // Steps by whole code points: a character stored as a surrogate pair is judged as itself, not as
  // two surrogates, which would be refused.
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    if (IsRefused(text.char32At(i))) return true;
  }
  return false;
}

bool HasOuterWhiteSpace(const icu::UnicodeString& text) {
  // The empty test comes first because the other two need a character to look at.
  return text.isEmpty() || u_isUWhiteSpace(text.char32At(0)) || u_isUWhiteSpace(text.char32At(text.length() - 1));
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

}  // namespace

UserNames::UserNames() {
  UErrorCode status = U_ZERO_ERROR;
  checker = uspoof_open(&status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU spoof checker: ") + u_errorName(status));
  uspoof_setChecks(checker, USPOOF_CONFUSABLE, &status);
  // Loads the normalisation data now rather than on the first request.
  icu::Normalizer2::getNFCInstance(status);
  icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status)) {
    // The destructor does not run when a constructor throws, so the checker is closed here.
    uspoof_close(checker);
    throw std::runtime_error(std::string("ICU normalisation data: ") + u_errorName(status));
  }
}

UserNames::~UserNames() { uspoof_close(checker); }

std::optional<UserName> UserNames::Read(const std::string& name) const {
  const auto text = icu::UnicodeString::fromUTF8(name);
  if (ToUtf8(text) != name) return std::nullopt;  // not UTF-8: bytes were replaced
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString nfc = icu::Normalizer2::getNFCInstance(status)->normalize(text, status);
  if (U_FAILURE(status) || HasRefusedCharacters(nfc) || HasOuterWhiteSpace(nfc)) return std::nullopt;
  UserName result{ToUtf8(nfc), {}};
  // These are UTF-8 bytes, not characters: 21 kana of three bytes each make 63 and pass, 22 make
  // 66 and fail.
  if (result.text.size() < 3 || result.text.size() > 64) return std::nullopt;
  // Case and width first (the spoof skeleton keeps them), then the confusable letters.
  const icu::UnicodeString folded = icu::Normalizer2::getNFKCCasefoldInstance(status)->normalize(nfc, status);
  icu::UnicodeString skeleton;
  uspoof_getSkeletonUnicodeString(checker, 0, folded, skeleton, &status);
  // One check covers both steps, since ICU calls do nothing once `status` holds a failure.
  if (U_FAILURE(status)) return std::nullopt;
  result.key = ToUtf8(skeleton);
  return result;
}

}  // namespace yorunagi::server
