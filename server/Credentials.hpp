#pragma once

#include <optional>
#include <string>

namespace yorunagi::server {

// Password hashing (argon2id) and login tickets (256 random bits, kept only as a hash).
class Credentials {
 public:
  enum class Strength {
    Interactive,  // the production cost
    Minimum,      // for tests and local benches only
  };

  // Throws std::runtime_error when the crypto library cannot start.
  explicit Credentials(Strength strength = Strength::Interactive);

  // An encoded argon2id hash carrying its own salt and costs; nullopt when out of memory.
  std::optional<std::string> HashPassword(const std::string& password) const;
  bool VerifyPassword(const std::string& encodedHash, const std::string& password) const;
  // Spends the same work as a real check, so unknown names take as long as wrong passwords.
  void VerifyAgainstDummy(const std::string& password) const;

  // A fresh ticket as 64 hex digits, and the hash under which the store keeps it.
  static std::string NewTicket();
  static std::string TicketHash(const std::string& ticket);

 private:
  unsigned long long opsLimit;
  std::size_t memLimit;
  std::string dummyHash;
};

}  // namespace yorunagi::server
