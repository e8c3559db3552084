#include "platform/security/TlsCredentials.h"

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace platform::security {

namespace {

constexpr std::uint32_t kKnownProtocols = SP_PROT_TLS1_2_CLIENT | SP_PROT_TLS1_3_CLIENT;

// Without a revocation list for a certificate there is nothing to say that it
// is revoked, so that one complaint is let pass.
int verifyCallback(int ok, X509_STORE_CTX* store) {
  if (!ok && X509_STORE_CTX_get_error(store) == X509_V_ERR_UNABLE_TO_GET_CRL) return 1;
  return ok;
}

// Called when the server asks for a certificate and none was given: -1
// suspends the handshake, which reports incomplete credentials.
int refuseWithoutCertificate(SSL*, X509**, EVP_PKEY**) { return -1; }

}  // namespace

TlsCredentials::TlsCredentials(SSL_CTX* ctx, std::uint32_t flags)
    : ctx_(ctx),
      validates_((flags & SCH_CRED_MANUAL_CRED_VALIDATION) == 0),
      checksName_(validates_ && (flags & SCH_CRED_NO_SERVERNAME_CHECK) == 0) {}

TlsCredentials::~TlsCredentials() { SSL_CTX_free(ctx_); }

SECURITY_STATUS TlsCredentials::create(const SCHANNEL_CRED& description,
                                       std::unique_ptr<TlsCredentials>& out) {
  if (description.dwVersion != SCHANNEL_CRED_VERSION) return SEC_E_INTERNAL_ERROR;
  if ((description.grbitEnabledProtocols & ~kKnownProtocols) != 0) return SEC_E_ALGORITHM_MISMATCH;
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  if (ctx == nullptr) return SEC_E_INTERNAL_ERROR;
  std::unique_ptr<TlsCredentials> credentials(new TlsCredentials(ctx, description.dwFlags));
  const SECURITY_STATUS status = credentials->configure(description);
  ERR_clear_error();
  if (status == SEC_E_OK) out = std::move(credentials);
  return status;
}

SECURITY_STATUS TlsCredentials::configure(const SCHANNEL_CRED& description) {
  const std::uint32_t protocols =
      description.grbitEnabledProtocols == 0 ? kKnownProtocols : description.grbitEnabledProtocols;
  SSL_CTX_set_min_proto_version(
      ctx_, (protocols & SP_PROT_TLS1_2_CLIENT) ? TLS1_2_VERSION : TLS1_3_VERSION);
  SSL_CTX_set_max_proto_version(
      ctx_, (protocols & SP_PROT_TLS1_3_CLIENT) ? TLS1_3_VERSION : TLS1_2_VERSION);
  if (validates_) {
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, verifyCallback);
    if (SSL_CTX_set_default_verify_paths(ctx_) != 1) return SEC_E_INTERNAL_ERROR;
    if (description.dwFlags & SCH_CRED_REVOCATION_CHECK_CHAIN) {
      X509_VERIFY_PARAM_set_flags(SSL_CTX_get0_param(ctx_),
                                  X509_V_FLAG_CRL_CHECK | X509_V_FLAG_CRL_CHECK_ALL);
    }
  } else {
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_NONE, nullptr);
  }
  if (description.cCreds > 0 && description.paCred != nullptr && description.paCred[0]) {
    return useCertificate(*description.paCred[0]);
  }
  if ((description.dwFlags & SCH_CRED_USE_DEFAULT_CREDS) == 0) {
    SSL_CTX_set_client_cert_cb(ctx_, refuseWithoutCertificate);
  }
  return SEC_E_OK;
}

SECURITY_STATUS TlsCredentials::useCertificate(const CERT_CONTEXT& certificate) {
  const unsigned char* certBytes = certificate.pbCertEncoded;
  X509* cert = d2i_X509(nullptr, &certBytes, certificate.cbCertEncoded);
  const unsigned char* keyBytes = certificate.pbKeyEncoded;
  EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &keyBytes, certificate.cbKeyEncoded);
  const bool ok = cert != nullptr && key != nullptr && SSL_CTX_use_certificate(ctx_, cert) == 1 &&
                  SSL_CTX_use_PrivateKey(ctx_, key) == 1 && SSL_CTX_check_private_key(ctx_) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok ? SEC_E_OK : SEC_E_CERT_UNKNOWN;
}

}  // namespace platform::security
