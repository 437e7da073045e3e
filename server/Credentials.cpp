/*
 * Wraps libsodium for password hashes and login tickets. The constructor must run first, as it
 * starts the library and fixes the cost limits that HashPassword uses. Verification reads salt and
 * costs from the encoded hash, so hashes made under other limits still verify.
 */
#include "server/Credentials.hpp"

#include <sodium.h>

#include <stdexcept>

namespace yorunagi::server {

namespace {

std::string ToHex(const unsigned char* bytes, std::size_t size) {
  // sodium_bin2hex also writes a terminating zero, hence the extra byte: 16 bytes need 33
  // characters, and pop_back leaves 32.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

Credentials::Credentials(Strength strength) {
  // A second start returns 1, which is no error; only a negative result is.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  if (strength == Strength::Interactive) {
    opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  } else {
    opsLimit = crypto_pwhash_OPSLIMIT_MIN;
    memLimit = crypto_pwhash_MEMLIMIT_MIN;
  }
  unsigned char random[16];
  randombytes_buf(random, sizeof random);
  // Made with this object's own limits, so checking against it costs as much as checking a hash
  // made by the same object.
  dummyHash = HashPassword(ToHex(random, sizeof random)).value_or("");
}

std::optional<std::string> Credentials::HashPassword(const std::string& password) const {
  char encoded[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(encoded, password.data(), password.size(), opsLimit, memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return std::string(encoded);
}

bool Credentials::VerifyPassword(const std::string& encodedHash, const std::string& password) const {
  // A valid encoded hash fits in crypto_pwhash_STRBYTES with its terminating zero, so a longer or
  // empty one cannot match.
  if (encodedHash.empty() || encodedHash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(encodedHash.c_str(), password.data(), password.size()) == 0;
}

void Credentials::VerifyAgainstDummy(const std::string& password) const { VerifyPassword(dummyHash, password); }

std::string Credentials::NewTicket() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  std::string ticket = ToHex(bytes, sizeof bytes);
  // Wipes the raw bytes from the stack; the hex copy goes to the caller.
  sodium_memzero(bytes, sizeof bytes);
  return ticket;
}

// A fast hash without salt is enough for 256 random bits, and it must give the same result each
// time to serve as a lookup key.
std::string Credentials::TicketHash(const std::string& ticket) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(ticket.data()), ticket.size());
  return ToHex(digest, sizeof digest);
}

}  // namespace yorunagi::server
