#pragma once

#include <stdexcept>
#include <string>

#include "server/common/message.h"

namespace server {

/// A kind of failure: its HTTP status and the code in its body.
struct ErrorKind {
  int status;
  int code;
};

namespace errors {
constexpr ErrorKind INVALID_PARAMETERS{400, 1000};
constexpr ErrorKind ACCOUNT_NOT_FOUND{404, 1001};
constexpr ErrorKind UNKNOWN_SCRIPT{404, 1136};
constexpr ErrorKind ID_TAKEN{409, 1184};
constexpr ErrorKind TOO_LARGE{413, 1208};
constexpr ErrorKind NOT_SIGNED_IN{401, 2001};
constexpr ErrorKind NOT_FOUND{404, 2002};
constexpr ErrorKind WRONG_MOMENT{409, 2003};
constexpr ErrorKind TOO_SOON{429, 2004};
constexpr ErrorKind FULL{429, 2005};
constexpr ErrorKind STORAGE{503, 2006};
constexpr ErrorKind INTERNAL{500, 2007};
constexpr ErrorKind FOREIGN{403, 2008};  // a request addressed to another host, or sent by another site's page
}  // namespace errors

/// Ends a request with an error status. Whatever the request changed is rolled back.
class ApiError : public std::runtime_error {
 public:
  ApiError(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}

  Response ToResponse() const;

 private:
  ErrorKind kind;
};

}  // namespace server
