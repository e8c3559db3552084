/*
 * Checks the certificate store calls against a folder of PEM files that SEALWIRE_CERT_STORE names.
 * The fixture writes files that should and should not count, and the tests open the store, search
 * it by subject text and read the names back with OpenSSL. A search goes on by handing the last
 * match to the next call, which takes over that context.
 */
#include "platform/security/CertStore.h"

#include <gtest/gtest.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <string>

#include "tests/platform/security/TestPki.h"
#include "tests/support/TempDir.h"

namespace platform::security {
namespace {

std::string commonName(const CERT_CONTEXT* context) {
  // d2i_X509 moves the pointer it is given past the bytes it reads, so it gets a copy and the
  // context stays as it was.
  const unsigned char* bytes = context->pbCertEncoded;
  X509* cert = d2i_X509(nullptr, &bytes, context->cbCertEncoded);
  char name[256] = {};
  X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, name, sizeof name);
  X509_free(cert);
  return name;
}

class CertStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The numbers in the file names fix the search order. Files 1 and 4 are the ones to be found:
    // 2 holds no certificate, 3 has no key, and 5 lacks the .pem ending, although the subjects in
    // 3 and 5 would match.
    dir_.write("1-alice.pem", pki_.issue({"Alice Example", {}}).pem());
    dir_.write("2-notes.pem", "no certificate here");
    dir_.write("3-cert-only.pem", pki_.issue({"alice without key", {}}).certPem);
    dir_.write("4-alice-two.pem", pki_.issue({"alice second", {}}).pem());
    dir_.write("5-bob.txt", pki_.issue({"alice in the wrong file", {}}).pem());
    setenv("SEALWIRE_CERT_STORE", dir_.path().c_str(), 1);
  }

  securitytest::TestPki pki_;
  testsupport::TempDir dir_;
};

TEST_F(CertStoreTest, FindsSubjectsContainingTheTextInFileOrder) {
  HCERTSTORE store = CertOpenSystemStoreA(0, "MY");
  ASSERT_NE(store, nullptr);
  // The search text is in capitals and the subjects are not, so a match shows that case is
  // ignored.
  const CERT_CONTEXT* first = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0,
                                                         CERT_FIND_SUBJECT_STR_A, "ALICE", nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(commonName(first), "Alice Example");
  EXPECT_GT(first->cbKeyEncoded, 0u);
  // Passing the previous match frees it and goes on from there.
  const CERT_CONTEXT* second = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0,
                                                          CERT_FIND_SUBJECT_STR_A, "ALICE", first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(commonName(second), "alice second");
  // No further match gives null. The previous context is freed here too, so second must not be
  // used or freed again.
  EXPECT_EQ(CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A,
                                       "ALICE", second),
            nullptr);
  const CERT_CONTEXT* kept = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0,
                                                        CERT_FIND_SUBJECT_STR_A, "second", nullptr);
  // The store is closed while kept is still held; kept must remain readable and is freed on its
  // own afterwards.
  EXPECT_TRUE(CertCloseStore(store, CERT_CLOSE_STORE_FORCE_FLAG));
  ASSERT_NE(kept, nullptr);  // outlives its store
  EXPECT_EQ(commonName(kept), "alice second");
  EXPECT_TRUE(CertFreeCertificateContext(kept));
}

TEST_F(CertStoreTest, OpensOnlyTheNamedFolderAsMy) {
  EXPECT_EQ(CertOpenSystemStoreA(0, "ROOT"), nullptr);
  // A folder that does not exist and an unset variable both make opening fail with null, and not
  // with an empty store.
  setenv("SEALWIRE_CERT_STORE", dir_.file("missing").c_str(), 1);
  EXPECT_EQ(CertOpenSystemStoreA(0, "MY"), nullptr);
  unsetenv("SEALWIRE_CERT_STORE");
  EXPECT_EQ(CertOpenSystemStoreA(0, "MY"), nullptr);
}

}  // namespace
}  // namespace platform::security
