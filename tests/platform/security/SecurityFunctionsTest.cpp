/*
 * Drives the security function table as a caller would, with no server behind it: the calls go
 * through the pointers in table_, and the returned status codes are the main evidence. The tests
 * cover the package list, requests that are refused and records that arrive cut short. Where a
 * test gets a context, it deletes that context before it frees the credentials.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/security/SecurityInterface.h"

namespace platform::security {
namespace {

class SecurityFunctionsTest : public ::testing::Test {
 protected:
  // Returns the status rather than asserting it, so a test can expect a refusal as well as a
  // success.
  SECURITY_STATUS acquire(std::uint32_t protocols, std::uint32_t flags, CredHandle& handle) {
    SCHANNEL_CRED cred;
    cred.grbitEnabledProtocols = protocols;
    cred.dwFlags = flags;
    return table_->AcquireCredentialsHandleA(nullptr, UNISP_NAME_A, SECPKG_CRED_OUTBOUND, nullptr,
                                             &cred, nullptr, nullptr, &handle, nullptr);
  }

  SECURITY_FUNCTION_TABLE_A* table_ = securityFunctionTable();
};

TEST_F(SecurityFunctionsTest, OffersTheOnePackage) {
  std::uint32_t count = 0;
  SecPkgInfoA* packages = nullptr;
  ASSERT_EQ(table_->EnumerateSecurityPackagesA(&count, &packages), SEC_E_OK);
  ASSERT_EQ(count, 1u);
  EXPECT_STREQ(packages[0].Name, UNISP_NAME_A);
  // A TLS record holds up to 16384 bytes of plaintext, so the largest token must exceed that to
  // leave room for the record's overhead.
  EXPECT_GT(packages[0].cbMaxToken, 16384u);
  table_->FreeContextBuffer(packages);
  SecPkgInfoA* info = nullptr;
  EXPECT_EQ(table_->QuerySecurityPackageInfoA("Kerberos", &info), SEC_E_SECPKG_NOT_FOUND);
}

TEST_F(SecurityFunctionsTest, RefusesWhatItCannotDo) {
  CredHandle creds;
  // Nothing older than TLS 1.2 is spoken.
  EXPECT_EQ(acquire(0x00000080 /* an old client protocol */ | SP_PROT_TLS1_2_CLIENT, 0, creds),
            SEC_E_ALGORITHM_MISMATCH);
  // Automatic validation is accepted here without a name; the refusal comes only with the first
  // context call below.
  ASSERT_EQ(
      acquire(SP_PROT_TLS1_2_CLIENT | SP_PROT_TLS1_3_CLIENT, SCH_CRED_AUTO_CRED_VALIDATION, creds),
      SEC_E_OK);
  // A name to check must be given.
  SecBuffer token;
  SecBufferDesc output{SECBUFFER_VERSION, 1, &token};
  CtxtHandle context;
  std::uint32_t attributes = 0;
  EXPECT_EQ(table_->InitializeSecurityContextA(&creds, nullptr, "", 0, 0, SECURITY_NATIVE_DREP,
                                               nullptr, 0, &context, &output, &attributes, nullptr),
            SEC_E_WRONG_PRINCIPAL);
  // The failed call left the handle at zero, so there is no context to delete.
  EXPECT_EQ(context.dwLower, 0u);
  // Handles that were never handed out, or were released, are refused.
  CtxtHandle bogus{12345, 678};
  EXPECT_EQ(table_->DeleteSecurityContext(&bogus), SEC_E_INVALID_HANDLE);
  EXPECT_EQ(table_->FreeCredentialsHandle(&creds), SEC_E_OK);
  EXPECT_EQ(table_->FreeCredentialsHandle(&creds), SEC_E_INVALID_HANDLE);
}

TEST_F(SecurityFunctionsTest, WaitsForWholeRecords) {
  CredHandle creds;
  // Zero for the protocols is accepted, and the flag against name checks is what lets the null
  // target name below pass.
  ASSERT_EQ(acquire(0, SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_SERVERNAME_CHECK, creds),
            SEC_E_OK);
  SecBuffer token;
  SecBufferDesc output{SECBUFFER_VERSION, 1, &token};
  CtxtHandle context;
  std::uint32_t attributes = 0;
  ASSERT_EQ(table_->InitializeSecurityContextA(&creds, nullptr, nullptr, 0, 0, SECURITY_NATIVE_DREP,
                                               nullptr, 0, &context, &output, &attributes, nullptr),
            SEC_I_CONTINUE_NEEDED);
  EXPECT_GT(token.cbBuffer, 0u);
  table_->FreeContextBuffer(token.pvBuffer);
  // A handshake record header announcing 100 bytes, with only 10 of them here.
  std::array<std::uint8_t, 15> partial{0x16, 0x03, 0x03, 0x00, 0x64};
  // The length bytes 0x00 0x64 make 100, so the whole record would take 5 + 100 = 105 bytes and 90
  // are missing.
  std::array<SecBuffer, 2> input{{{15, SECBUFFER_TOKEN, partial.data()}, {}}};
  SecBufferDesc inputDesc{SECBUFFER_VERSION, 2, input.data()};
  EXPECT_EQ(
      table_->InitializeSecurityContextA(&creds, &context, nullptr, 0, 0, SECURITY_NATIVE_DREP,
                                         &inputDesc, 0, nullptr, &output, &attributes, nullptr),
      SEC_E_INCOMPLETE_MESSAGE);
  std::array<SecBuffer, 4> message{{{15, SECBUFFER_DATA, partial.data()}, {}, {}, {}}};
  SecBufferDesc messageDesc{SECBUFFER_VERSION, 4, message.data()};
  // The handshake is unfinished too, yet the missing bytes are what gets reported.
  EXPECT_EQ(table_->DecryptMessage(&context, &messageDesc, 0, nullptr), SEC_E_INCOMPLETE_MESSAGE);
  // A short record does not end the context, which can still be deleted normally.
  EXPECT_EQ(table_->DeleteSecurityContext(&context), SEC_E_OK);
  EXPECT_EQ(table_->FreeCredentialsHandle(&creds), SEC_E_OK);
}

}  // namespace
}  // namespace platform::security
