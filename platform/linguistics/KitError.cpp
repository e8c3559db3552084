/*
 * Carries an error code beside the message of a std::runtime_error.
 */
#include "platform/linguistics/KitError.h"

namespace lingkit {

KitError::KitError(KitErrorCode code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

}  // namespace lingkit
