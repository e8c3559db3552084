#include "platform/security/TlsStatus.h"

#include <openssl/err.h>
#include <openssl/x509_vfy.h>

namespace platform::security {

namespace {

struct VerifyStatus {
  long verifyResult;
  SECURITY_STATUS status;
};

constexpr VerifyStatus kVerifyStatuses[] = {
    {X509_V_ERR_CERT_HAS_EXPIRED, SEC_E_CERT_EXPIRED},
    {X509_V_ERR_CERT_NOT_YET_VALID, SEC_E_CERT_EXPIRED},
    {X509_V_ERR_CERT_REVOKED, CRYPT_E_REVOKED},
    {X509_V_ERR_HOSTNAME_MISMATCH, SEC_E_WRONG_PRINCIPAL},
    {X509_V_ERR_IP_ADDRESS_MISMATCH, SEC_E_WRONG_PRINCIPAL},
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT, SEC_E_UNTRUSTED_ROOT},
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, SEC_E_UNTRUSTED_ROOT},
    {X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE, SEC_E_UNTRUSTED_ROOT},
    {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, SEC_E_UNTRUSTED_ROOT},
    {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, SEC_E_UNTRUSTED_ROOT},
};

// Reasons that mean the two sides share no protocol version or cipher.
constexpr int kMismatchReasons[] = {
    SSL_R_UNSUPPORTED_PROTOCOL, SSL_R_TLSV1_ALERT_PROTOCOL_VERSION,  SSL_R_NO_PROTOCOLS_AVAILABLE,
    SSL_R_NO_SHARED_CIPHER,     SSL_R_SSLV3_ALERT_HANDSHAKE_FAILURE, SSL_R_WRONG_SSL_VERSION,
    SSL_R_WRONG_VERSION_NUMBER, SSL_R_UNSUPPORTED_SSL_VERSION,
};

SECURITY_STATUS verifyStatus(long verifyResult) {
  // A chain with no revocation list to consult is accepted, so that code alone
  // is no reason for the failure.
  if (verifyResult == X509_V_OK || verifyResult == X509_V_ERR_UNABLE_TO_GET_CRL) return SEC_E_OK;
  for (const auto& entry : kVerifyStatuses) {
    if (entry.verifyResult == verifyResult) return entry.status;
  }
  return SEC_E_CERT_UNKNOWN;
}

}  // namespace

SECURITY_STATUS handshakeFailureStatus(SSL* ssl, int sslError) {
  if (sslError == SSL_ERROR_WANT_X509_LOOKUP) return SEC_I_INCOMPLETE_CREDENTIALS;
  const SECURITY_STATUS certificate = verifyStatus(SSL_get_verify_result(ssl));
  const int reason = ERR_GET_REASON(ERR_peek_last_error());
  ERR_clear_error();
  if (certificate != SEC_E_OK) return certificate;
  for (const int mismatch : kMismatchReasons) {
    if (reason == mismatch) return SEC_E_ALGORITHM_MISMATCH;
  }
  return SEC_E_ILLEGAL_MESSAGE;
}

SECURITY_STATUS readFailureStatus(int sslError) {
  if (sslError == SSL_ERROR_ZERO_RETURN) return SEC_I_CONTEXT_EXPIRED;
  const int reason = ERR_GET_REASON(ERR_peek_last_error());
  ERR_clear_error();
  return reason == SSL_R_DECRYPTION_FAILED_OR_BAD_RECORD_MAC ? SEC_E_DECRYPT_FAILURE
                                                             : SEC_E_ILLEGAL_MESSAGE;
}

}  // namespace platform::security
