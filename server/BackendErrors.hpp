#pragma once

#include <string>

namespace yorunagi::server {

// Error codes of the backend API, shared by the server and the game's client.
enum class BackendErrorCode {
  None = 0,
  InvalidRequest = 1000,
  InvalidUserName = 1001,
  InvalidPassword = 1002,
  UserNameTaken = 1009,
  InvalidCredentials = 1010,
  TooManyAttempts = 1020,
  NotAuthenticated = 1074,
  RequestTooLarge = 1100,
  ServiceUnavailable = 1500,
};

std::string ErrorName(BackendErrorCode code);
// The HTTP status that carries the code.
int HttpStatus(BackendErrorCode code);

struct BackendFailure {
  BackendErrorCode code = BackendErrorCode::None;
  std::string message;
};

}  // namespace yorunagi::server
