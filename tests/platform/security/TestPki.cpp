/*
 * Builds a small certificate authority in memory with OpenSSL and hands out its products as PEM
 * text. The constructor makes a self-signed root, and its key and certificate stay in keys_, from
 * which issue and crlPem take the issuer name and the signing key. Each product is filled in
 * completely before it is signed, because the signature covers the contents. Failures that are
 * checked surface as std::runtime_error.
 */
#include "tests/platform/security/TestPki.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace securitytest {

namespace {

// Takes the result as OpenSSL gives it: the signing calls return the signature's size, not 1, so
// anything above zero counts as success.
void check(int ok, const char* what) {
  if (ok <= 0) throw std::runtime_error(std::string("test certificate: ") + what);
}

// Takes ownership of the BIO. The text is copied first because the data pointer belongs to the BIO
// and dies with it.
std::string bioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return text;
}

std::string certText(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  return bioText(bio);
}

std::string keyText(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  return bioText(bio);
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Values such as "hash" and "keyid" are computed from these certificates, so the subject needs
  // its public key, and the issuer its key identifier, before this runs.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  check(ext != nullptr, "extension");
  // The certificate stores a copy, so the extension is still ours to free; -1 appends it.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

X509* newCert(long serial, const std::string& commonName, EVP_PKEY* key, long notBefore,
              long notAfter) {
  X509* cert = X509_new();
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Both limits are offsets in seconds from now; a negative one lies in the past, so a notAfter
  // below zero gives an expired certificate.
  X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
  X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Basalt Tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return cert;
}

}  // namespace

// Frees what was made so far even when the TestPki constructor throws midway, since keys_ is
// complete by then.
struct TestPki::Keys {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  ~Keys() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TestPki::TestPki(const std::string& caName) : keys_(std::make_unique<Keys>()) {
  keys_->key = EVP_EC_gen("P-256");
  check(keys_->key != nullptr, "key");
  keys_->cert = newCert(1, caName, keys_->key, -86400, 86400 * 30);
  X509_set_issuer_name(keys_->cert, X509_get_subject_name(keys_->cert));
  addExtension(keys_->cert, keys_->cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(keys_->cert, keys_->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  // The "keyid" extension of the issued certificates copies this identifier, so the root must
  // carry it.
  addExtension(keys_->cert, keys_->cert, NID_subject_key_identifier, "hash");
  check(X509_sign(keys_->cert, keys_->key, EVP_sha256()), "sign root");
  caPem_ = certText(keys_->cert);
}

// Defined here because unique_ptr needs the complete Keys type to delete it.
TestPki::~TestPki() = default;

TestPki::Issued TestPki::issue(const Request& request) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  check(key != nullptr, "key");
  // Serials start at 100, clear of the root's 1, and are never reused, so a revocation list can
  // name one certificate exactly.
  const long serial = nextSerial_++;
  X509* cert =
      newCert(serial, request.commonName, key, request.notBeforeSeconds, request.notAfterSeconds);
  X509_set_issuer_name(cert, X509_get_subject_name(keys_->cert));
  addExtension(cert, keys_->cert, NID_basic_constraints, "critical,CA:FALSE");
  addExtension(cert, keys_->cert, NID_ext_key_usage, "serverAuth,clientAuth");
  addExtension(cert, keys_->cert, NID_authority_key_identifier, "keyid");
  if (!request.dnsNames.empty()) {
    std::string names;
    // Two names a and b become "DNS:a,DNS:b".
    for (const auto& dns : request.dnsNames) names += (names.empty() ? "DNS:" : ",DNS:") + dns;
    addExtension(cert, keys_->cert, NID_subject_alt_name, names);
  }
  check(X509_sign(cert, keys_->key, EVP_sha256()), "sign");
  Issued issued{certText(cert), keyText(key), serial};
  X509_free(cert);
  EVP_PKEY_free(key);
  return issued;
}

std::string TestPki::crlPem(const std::vector<long>& revokedSerials) const {
  X509_CRL* crl = X509_CRL_new();
  // As with certificates the count starts at zero: 1 means a v2 list.
  X509_CRL_set_version(crl, 1);
  X509_CRL_set_issuer_name(crl, X509_get_subject_name(keys_->cert));
  // Dated a minute back so that the list already holds when it is first used.
  ASN1_TIME* now = X509_gmtime_adj(nullptr, -60);
  ASN1_TIME* next = X509_gmtime_adj(nullptr, 86400);
  X509_CRL_set1_lastUpdate(crl, now);
  X509_CRL_set1_nextUpdate(crl, next);
  for (const long serial : revokedSerials) {
    X509_REVOKED* revoked = X509_REVOKED_new();
    ASN1_INTEGER* number = ASN1_INTEGER_new();
    ASN1_INTEGER_set(number, serial);
    X509_REVOKED_set_serialNumber(revoked, number);
    X509_REVOKED_set_revocationDate(revoked, now);
    // The list takes over the revoked entry, while the serial number was copied into it and is
    // freed here.
    X509_CRL_add0_revoked(crl, revoked);
    ASN1_INTEGER_free(number);
  }
  ASN1_TIME_free(now);
  ASN1_TIME_free(next);
  // Sorting changes the order of the encoded entries, so it comes before the signature.
  X509_CRL_sort(crl);
  check(X509_CRL_sign(crl, keys_->key, EVP_sha256()), "sign list");
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509_CRL(bio, crl);
  X509_CRL_free(crl);
  return bioText(bio);
}

}  // namespace securitytest
