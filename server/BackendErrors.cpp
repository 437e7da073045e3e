/*
 * Turns a backend error code into the two forms that go into an error reply: a text name and an
 * HTTP status. Both functions are plain lookups that share no state, so a new code needs a case in
 * each of them.
 */
#include "server/BackendErrors.hpp"

namespace yorunagi::server {

std::string ErrorName(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::None: return "None";
    case BackendErrorCode::InvalidRequest: return "InvalidRequest";
    case BackendErrorCode::InvalidUserName: return "InvalidUserName";
    case BackendErrorCode::InvalidPassword: return "InvalidPassword";
    case BackendErrorCode::UserNameTaken: return "UserNameTaken";
    case BackendErrorCode::InvalidCredentials: return "InvalidCredentials";
    case BackendErrorCode::TooManyAttempts: return "TooManyAttempts";
    case BackendErrorCode::NotAuthenticated: return "NotAuthenticated";
    case BackendErrorCode::RequestTooLarge: return "RequestTooLarge";
    case BackendErrorCode::ServiceUnavailable: return "ServiceUnavailable";
  }
  // Reached by a number that matches no enumerator, such as a cast integer. With no default label
  // above, compilers can warn about a forgotten code.
  return "Unknown";
}

// Several codes share a status, so the status alone does not identify the error: 1000, 1001 and
// 1002 all give 400.
int HttpStatus(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::None: return 200;
    case BackendErrorCode::InvalidRequest:
    case BackendErrorCode::InvalidUserName:
    case BackendErrorCode::InvalidPassword: return 400;
    case BackendErrorCode::InvalidCredentials:
    case BackendErrorCode::NotAuthenticated: return 401;
    case BackendErrorCode::UserNameTaken: return 409;
    case BackendErrorCode::RequestTooLarge: return 413;
    case BackendErrorCode::TooManyAttempts: return 429;
    case BackendErrorCode::ServiceUnavailable: return 503;
  }
  return 500;
}

}  // namespace yorunagi::server
