#pragma once

#include <optional>
#include <string>

struct USpoofChecker;

namespace yorunagi::server {

struct UserName {
  std::string text;  // NFC, as the store keeps it and as it logs in
  std::string key;   // shared by names that look alike (case, width, confusable letters)
};

// What makes a user name: valid UTF-8, 3 to 64 bytes once NFC-normalised, no control or
// format characters, no white space at either end. Safe to use from several threads.
class UserNames {
 public:
  // Throws std::runtime_error when ICU's data cannot be loaded.
  UserNames();
  ~UserNames();
  UserNames(const UserNames&) = delete;
  UserNames& operator=(const UserNames&) = delete;

  // nullopt when the name is not acceptable.
  std::optional<UserName> Read(const std::string& name) const;

 private:
  USpoofChecker* checker = nullptr;
};

}  // namespace yorunagi::server
