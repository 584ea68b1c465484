/*
 * Turns an ApiError into the JSON response a client receives.
 */
#include "server/common/errors.h"

#include "server/common/json.h"

namespace server {

Response ApiError::ToResponse() const {
  return {kind.status, ToText({{"code", kind.code}, {"message", what()}})};
}

}  // namespace server
