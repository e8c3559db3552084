#pragma once

#include <openssl/ssl.h>

#include <memory>

#include "platform/security/SecurityInterface.h"

// Outbound credentials: the TLS settings that every context made from them
// shares. TLS 1.2 and 1.3 only, with the library's default ciphers. With
// validation on, the server's chain, dates and (unless switched off) name are
// checked against the system's trust store or SSL_CERT_FILE / SSL_CERT_DIR,
// and a certificate named by a revocation list in that store is refused;
// nothing is fetched from the network. Immutable once made, so contexts on
// several threads may share them.
namespace platform::security {

class TlsCredentials {
 public:
  // Fills `out` on success; answers the failure status otherwise.
  static SECURITY_STATUS create(const SCHANNEL_CRED& description,
                                std::unique_ptr<TlsCredentials>& out);
  ~TlsCredentials();
  TlsCredentials(const TlsCredentials&) = delete;
  TlsCredentials& operator=(const TlsCredentials&) = delete;

  SSL_CTX* sslContext() const { return ctx_; }
  bool validates() const { return validates_; }
  bool checksName() const { return checksName_; }

 private:
  TlsCredentials(SSL_CTX* ctx, std::uint32_t flags);
  SECURITY_STATUS configure(const SCHANNEL_CRED& description);
  SECURITY_STATUS useCertificate(const CERT_CONTEXT& certificate);

  SSL_CTX* ctx_;
  bool validates_;
  bool checksName_;
};

}  // namespace platform::security
