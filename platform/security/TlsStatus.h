#pragma once

#include <openssl/ssl.h>

#include "platform/security/SecurityInterface.h"

// Translates the outcome of a failed TLS operation into the status the
// provider reports: certificate problems first (from the peer's chain check),
// then protocol mismatches, then anything else as an ill-formed message.
namespace platform::security {

SECURITY_STATUS handshakeFailureStatus(SSL* ssl, int sslError);
SECURITY_STATUS readFailureStatus(int sslError);

}  // namespace platform::security
