/*
 * Builds an internal error whose message names its code and place; raiseInternalError throws one
 * with code 51.
 */
#include "platform/internal_error.h"

namespace kova::platform {

InternalError::InternalError(int code, const std::string& where)
    : std::runtime_error("Internal error " + std::to_string(code) + " in " + where), code_(code),
      where_(where) {}

void raiseInternalError(const std::string& where) {
    throw InternalError(kInternalErrorCode, where);
}

} // namespace kova::platform
