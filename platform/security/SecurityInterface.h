#pragma once

#include <cstdint>

#include "platform/security/CertStore.h"

// The security provider's interface: statuses, handles, buffer descriptions
// and the function table that a client fetches once from the provider module
// through its entry point InitSecurityInterfaceA. Every call goes through the
// table; buffers that the provider allocates are released with its
// FreeContextBuffer. Handles are opaque pairs of words, both 0 when empty.
// A credential handle may be shared by threads; a context handle is used by one
// thread at a time.
namespace platform::security {

using SECURITY_STATUS = std::int32_t;

constexpr SECURITY_STATUS status(std::uint32_t bits) { return static_cast<SECURITY_STATUS>(bits); }

inline constexpr SECURITY_STATUS SEC_E_OK = 0;
inline constexpr SECURITY_STATUS SEC_I_CONTINUE_NEEDED = status(0x00090312);
inline constexpr SECURITY_STATUS SEC_I_CONTEXT_EXPIRED = status(0x00090317);
inline constexpr SECURITY_STATUS SEC_I_INCOMPLETE_CREDENTIALS = status(0x00090320);
inline constexpr SECURITY_STATUS SEC_I_RENEGOTIATE = status(0x00090321);
inline constexpr SECURITY_STATUS SEC_E_INVALID_HANDLE = status(0x80090301);
inline constexpr SECURITY_STATUS SEC_E_UNSUPPORTED_FUNCTION = status(0x80090302);
inline constexpr SECURITY_STATUS SEC_E_INTERNAL_ERROR = status(0x80090304);
inline constexpr SECURITY_STATUS SEC_E_SECPKG_NOT_FOUND = status(0x80090305);
inline constexpr SECURITY_STATUS SEC_E_INVALID_TOKEN = status(0x80090308);
inline constexpr SECURITY_STATUS SEC_E_CONTEXT_EXPIRED = status(0x80090317);
inline constexpr SECURITY_STATUS SEC_E_INCOMPLETE_MESSAGE = status(0x80090318);
inline constexpr SECURITY_STATUS SEC_E_BUFFER_TOO_SMALL = status(0x80090321);
inline constexpr SECURITY_STATUS SEC_E_WRONG_PRINCIPAL = status(0x80090322);
inline constexpr SECURITY_STATUS SEC_E_UNTRUSTED_ROOT = status(0x80090325);
inline constexpr SECURITY_STATUS SEC_E_ILLEGAL_MESSAGE = status(0x80090326);
inline constexpr SECURITY_STATUS SEC_E_CERT_UNKNOWN = status(0x80090327);
inline constexpr SECURITY_STATUS SEC_E_CERT_EXPIRED = status(0x80090328);
inline constexpr SECURITY_STATUS SEC_E_DECRYPT_FAILURE = status(0x80090330);
inline constexpr SECURITY_STATUS SEC_E_ALGORITHM_MISMATCH = status(0x80090331);
inline constexpr SECURITY_STATUS CRYPT_E_REVOKED = status(0x80092010);

// The one package this provider offers.
inline constexpr const char* UNISP_NAME_A = "Microsoft Unified Security Protocol Provider";

struct SecHandle {
  std::uintptr_t dwLower = 0;
  std::uintptr_t dwUpper = 0;
};
using CredHandle = SecHandle;
using CtxtHandle = SecHandle;
using TimeStamp = std::int64_t;  // seconds since the epoch

inline constexpr std::uint32_t SECBUFFER_EMPTY = 0;
inline constexpr std::uint32_t SECBUFFER_DATA = 1;
inline constexpr std::uint32_t SECBUFFER_TOKEN = 2;
inline constexpr std::uint32_t SECBUFFER_EXTRA = 5;
inline constexpr std::uint32_t SECBUFFER_STREAM_TRAILER = 6;
inline constexpr std::uint32_t SECBUFFER_STREAM_HEADER = 7;
inline constexpr std::uint32_t SECBUFFER_VERSION = 0;

struct SecBuffer {
  std::uint32_t cbBuffer = 0;
  std::uint32_t BufferType = SECBUFFER_EMPTY;
  void* pvBuffer = nullptr;
};

struct SecBufferDesc {
  std::uint32_t ulVersion = SECBUFFER_VERSION;
  std::uint32_t cBuffers = 0;
  SecBuffer* pBuffers = nullptr;
};

struct SecPkgInfoA {
  std::uint32_t fCapabilities = 0;
  std::uint16_t wVersion = 0;
  std::uint16_t wRPCID = 0;
  std::uint32_t cbMaxToken = 0;
  char* Name = nullptr;
  char* Comment = nullptr;
};

inline constexpr std::uint32_t SECPKG_ATTR_STREAM_SIZES = 4;

struct SecPkgContext_StreamSizes {
  std::uint32_t cbHeader = 0;
  std::uint32_t cbTrailer = 0;
  std::uint32_t cbMaximumMessage = 0;
  std::uint32_t cBuffers = 0;
  std::uint32_t cbBlockSize = 0;
};

// Context request flags. The provider always allocates its output tokens and
// always reports alerts in the output token of a failed call.
inline constexpr std::uint32_t ISC_REQ_MUTUAL_AUTH = 0x00000002;
inline constexpr std::uint32_t ISC_REQ_REPLAY_DETECT = 0x00000004;
inline constexpr std::uint32_t ISC_REQ_SEQUENCE_DETECT = 0x00000008;
inline constexpr std::uint32_t ISC_REQ_CONFIDENTIALITY = 0x00000010;
inline constexpr std::uint32_t ISC_REQ_ALLOCATE_MEMORY = 0x00000100;
inline constexpr std::uint32_t ISC_REQ_EXTENDED_ERROR = 0x00004000;
inline constexpr std::uint32_t ISC_REQ_STREAM = 0x00008000;
inline constexpr std::uint32_t ISC_RET_EXTENDED_ERROR = 0x00004000;
inline constexpr std::uint32_t SECURITY_NATIVE_DREP = 0x00000010;
inline constexpr std::uint32_t SECPKG_CRED_OUTBOUND = 0x00000002;

// Credential description given to AcquireCredentialsHandleA.
inline constexpr std::uint32_t SCHANNEL_CRED_VERSION = 4;
inline constexpr std::uint32_t SP_PROT_TLS1_2_CLIENT = 0x00000800;
inline constexpr std::uint32_t SP_PROT_TLS1_3_CLIENT = 0x00002000;
inline constexpr std::uint32_t SCH_CRED_NO_SERVERNAME_CHECK = 0x00000004;
inline constexpr std::uint32_t SCH_CRED_MANUAL_CRED_VALIDATION = 0x00000008;
inline constexpr std::uint32_t SCH_CRED_NO_DEFAULT_CREDS = 0x00000010;
inline constexpr std::uint32_t SCH_CRED_AUTO_CRED_VALIDATION = 0x00000020;
inline constexpr std::uint32_t SCH_CRED_USE_DEFAULT_CREDS = 0x00000040;
inline constexpr std::uint32_t SCH_CRED_REVOCATION_CHECK_CHAIN = 0x00000200;

struct SCHANNEL_CRED {
  std::uint32_t dwVersion = SCHANNEL_CRED_VERSION;
  std::uint32_t cCreds = 0;
  const CERT_CONTEXT** paCred = nullptr;
  std::uint32_t grbitEnabledProtocols = 0;  // 0: every protocol the provider speaks
  std::uint32_t dwFlags = 0;
};

// The token of ApplyControlToken that asks the next InitializeSecurityContextA
// for a close-notify.
inline constexpr std::uint32_t SCHANNEL_SHUTDOWN = 1;

struct SECURITY_FUNCTION_TABLE_A {
  std::uint32_t dwVersion;
  SECURITY_STATUS (*EnumerateSecurityPackagesA)(std::uint32_t* count, SecPkgInfoA** packages);
  SECURITY_STATUS (*QuerySecurityPackageInfoA)(const char* packageName, SecPkgInfoA** info);
  SECURITY_STATUS (*AcquireCredentialsHandleA)(const char* principal, const char* package,
                                               std::uint32_t credentialUse, void* logonId,
                                               void* authData, void* getKeyFn, void* getKeyArg,
                                               CredHandle* credential, TimeStamp* expiry);
  SECURITY_STATUS (*FreeCredentialsHandle)(CredHandle* credential);
  SECURITY_STATUS (*InitializeSecurityContextA)(CredHandle* credential, CtxtHandle* context,
                                                const char* targetName, std::uint32_t contextReq,
                                                std::uint32_t reserved1, std::uint32_t dataRep,
                                                SecBufferDesc* input, std::uint32_t reserved2,
                                                CtxtHandle* newContext, SecBufferDesc* output,
                                                std::uint32_t* contextAttr, TimeStamp* expiry);
  SECURITY_STATUS (*DeleteSecurityContext)(CtxtHandle* context);
  SECURITY_STATUS (*ApplyControlToken)(CtxtHandle* context, SecBufferDesc* input);
  SECURITY_STATUS (*QueryContextAttributesA)(CtxtHandle* context, std::uint32_t attribute,
                                             void* buffer);
  SECURITY_STATUS (*FreeContextBuffer)(void* buffer);
  SECURITY_STATUS (*EncryptMessage)(CtxtHandle* context, std::uint32_t qop, SecBufferDesc* message,
                                    std::uint32_t sequence);
  SECURITY_STATUS (*DecryptMessage)(CtxtHandle* context, SecBufferDesc* message,
                                    std::uint32_t sequence, std::uint32_t* qop);
};

// The name of the provider module's entry point and its type.
inline constexpr const char* kInitSecurityInterfaceName = "InitSecurityInterfaceA";
using INIT_SECURITY_INTERFACE_A = SECURITY_FUNCTION_TABLE_A* (*)();

// The provider's table, for code linked with the provider itself.
SECURITY_FUNCTION_TABLE_A* securityFunctionTable();

}  // namespace platform::security
