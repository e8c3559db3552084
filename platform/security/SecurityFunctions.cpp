#include <cstring>
#include <limits>
#include <memory>

#include "platform/security/ContextBuffer.h"
#include "platform/security/SecurityInterface.h"
#include "platform/security/TlsContext.h"
#include "platform/security/TlsCredentials.h"

// The function table: checks handles and buffer descriptions, then hands the
// work to the credential and context objects that the handles stand for.
namespace platform::security {

namespace {

constexpr std::uintptr_t kCredentialTag = 0x43524544;  // marks a live credential handle
constexpr std::uintptr_t kContextTag = 0x43545854;     // marks a live context handle
constexpr std::uint32_t kMaxToken = 24576;
constexpr TimeStamp kNever = std::numeric_limits<TimeStamp>::max();

template <typename T>
T* fromHandle(const SecHandle* handle, std::uintptr_t tag) {
  if (handle == nullptr || handle->dwUpper != tag || handle->dwLower == 0) return nullptr;
  // A handle carries the object's address, as the interface's handles do.
  return reinterpret_cast<T*>(handle->dwLower);  // NOLINT(performance-no-int-to-ptr)
}

template <typename T>
void toHandle(std::unique_ptr<T> object, std::uintptr_t tag, SecHandle& handle) {
  handle.dwLower = reinterpret_cast<std::uintptr_t>(object.release());
  handle.dwUpper = tag;
}

SecBuffer* firstBuffer(SecBufferDesc* description) {
  if (description == nullptr || description->cBuffers == 0) return nullptr;
  // pBuffers may still be null; callers check what they read.
  return description->pBuffers;
}

// One block holding the package description and its texts.
SecPkgInfoA* describePackage() {
  constexpr std::size_t kNameSize = std::char_traits<char>::length(UNISP_NAME_A) + 1;
  void* block = allocateContextBuffer(sizeof(SecPkgInfoA) + kNameSize);
  if (block == nullptr) return nullptr;
  auto* info = new (block) SecPkgInfoA;
  info->wVersion = 1;
  info->cbMaxToken = kMaxToken;
  info->Name = static_cast<char*>(block) + sizeof(SecPkgInfoA);
  std::memcpy(info->Name, UNISP_NAME_A, kNameSize);
  info->Comment = info->Name + kNameSize - 1;  // empty
  return info;
}

SECURITY_STATUS enumerateSecurityPackages(std::uint32_t* count, SecPkgInfoA** packages) {
  if (count == nullptr || packages == nullptr) return SEC_E_INTERNAL_ERROR;
  *packages = describePackage();
  *count = *packages != nullptr ? 1 : 0;
  return *packages != nullptr ? SEC_E_OK : SEC_E_INTERNAL_ERROR;
}

SECURITY_STATUS querySecurityPackageInfo(const char* name, SecPkgInfoA** info) {
  if (name == nullptr || info == nullptr || std::strcmp(name, UNISP_NAME_A) != 0) {
    return SEC_E_SECPKG_NOT_FOUND;
  }
  *info = describePackage();
  return *info != nullptr ? SEC_E_OK : SEC_E_INTERNAL_ERROR;
}

SECURITY_STATUS acquireCredentialsHandle(const char*, const char* package, std::uint32_t use, void*,
                                         void* authData, void*, void*, CredHandle* credential,
                                         TimeStamp* expiry) {
  if (package == nullptr || std::strcmp(package, UNISP_NAME_A) != 0) return SEC_E_SECPKG_NOT_FOUND;
  if (use != SECPKG_CRED_OUTBOUND || authData == nullptr || credential == nullptr) {
    return SEC_E_UNSUPPORTED_FUNCTION;
  }
  std::unique_ptr<TlsCredentials> created;
  const SECURITY_STATUS status =
      TlsCredentials::create(*static_cast<const SCHANNEL_CRED*>(authData), created);
  if (status != SEC_E_OK) return status;
  toHandle(std::move(created), kCredentialTag, *credential);
  if (expiry != nullptr) *expiry = kNever;
  return SEC_E_OK;
}

SECURITY_STATUS freeCredentialsHandle(CredHandle* credential) {
  std::unique_ptr<TlsCredentials> owned(fromHandle<TlsCredentials>(credential, kCredentialTag));
  if (!owned) return SEC_E_INVALID_HANDLE;
  *credential = {};
  return SEC_E_OK;
}

SECURITY_STATUS initializeSecurityContext(CredHandle* credential, CtxtHandle* context,
                                          const char* target, std::uint32_t, std::uint32_t,
                                          std::uint32_t, SecBufferDesc* input, std::uint32_t,
                                          CtxtHandle* newContext, SecBufferDesc* output,
                                          std::uint32_t* contextAttr, TimeStamp* expiry) {
  SecBuffer* token = firstBuffer(output);
  if (token == nullptr) return SEC_E_INVALID_TOKEN;
  std::uint32_t attributes = 0;
  if (expiry != nullptr) *expiry = kNever;
  if (context == nullptr || (context->dwLower == 0 && context->dwUpper == 0)) {
    auto* credentials = fromHandle<TlsCredentials>(credential, kCredentialTag);
    if (credentials == nullptr || newContext == nullptr) return SEC_E_INVALID_HANDLE;
    std::unique_ptr<TlsContext> created;
    const SECURITY_STATUS status = TlsContext::start(*credentials, target, created, *token);
    if (created) toHandle(std::move(created), kContextTag, *newContext);
    if (contextAttr != nullptr) *contextAttr = attributes;
    return status;
  }
  auto* tls = fromHandle<TlsContext>(context, kContextTag);
  if (tls == nullptr) return SEC_E_INVALID_HANDLE;
  SecBuffer* in = firstBuffer(input);
  const auto* bytes = in != nullptr ? static_cast<const std::uint8_t*>(in->pvBuffer) : nullptr;
  const std::size_t size = bytes != nullptr ? in->cbBuffer : 0;
  std::size_t extra = 0;
  const SECURITY_STATUS status = tls->step(bytes, size, extra, *token, attributes);
  if (input != nullptr && input->pBuffers != nullptr && input->cBuffers > 1 && extra > 0) {
    input->pBuffers[1].BufferType = SECBUFFER_EXTRA;
    input->pBuffers[1].cbBuffer = static_cast<std::uint32_t>(extra);
  }
  if (contextAttr != nullptr) *contextAttr = attributes;
  return status;
}

SECURITY_STATUS deleteSecurityContext(CtxtHandle* context) {
  std::unique_ptr<TlsContext> owned(fromHandle<TlsContext>(context, kContextTag));
  if (!owned) return SEC_E_INVALID_HANDLE;
  *context = {};
  return SEC_E_OK;
}

SECURITY_STATUS applyControlToken(CtxtHandle* context, SecBufferDesc* input) {
  auto* tls = fromHandle<TlsContext>(context, kContextTag);
  if (tls == nullptr) return SEC_E_INVALID_HANDLE;
  SecBuffer* token = firstBuffer(input);
  std::uint32_t control = 0;
  if (token == nullptr || token->cbBuffer < sizeof control || token->pvBuffer == nullptr) {
    return SEC_E_INVALID_TOKEN;
  }
  std::memcpy(&control, token->pvBuffer, sizeof control);
  if (control != SCHANNEL_SHUTDOWN) return SEC_E_UNSUPPORTED_FUNCTION;
  tls->requestShutdown();
  return SEC_E_OK;
}

SECURITY_STATUS queryContextAttributes(CtxtHandle* context, std::uint32_t attribute, void* buffer) {
  auto* tls = fromHandle<TlsContext>(context, kContextTag);
  if (tls == nullptr) return SEC_E_INVALID_HANDLE;
  if (attribute != SECPKG_ATTR_STREAM_SIZES || buffer == nullptr) {
    return SEC_E_UNSUPPORTED_FUNCTION;
  }
  *static_cast<SecPkgContext_StreamSizes*>(buffer) = tls->streamSizes();
  return SEC_E_OK;
}

SECURITY_STATUS freeContextBuffer(void* buffer) {
  releaseContextBuffer(buffer);
  return SEC_E_OK;
}

SECURITY_STATUS encryptMessage(CtxtHandle* context, std::uint32_t, SecBufferDesc* message,
                               std::uint32_t) {
  auto* tls = fromHandle<TlsContext>(context, kContextTag);
  if (tls == nullptr) return SEC_E_INVALID_HANDLE;
  return message != nullptr ? tls->encrypt(*message) : SEC_E_INVALID_TOKEN;
}

SECURITY_STATUS decryptMessage(CtxtHandle* context, SecBufferDesc* message, std::uint32_t,
                               std::uint32_t* qop) {
  auto* tls = fromHandle<TlsContext>(context, kContextTag);
  if (tls == nullptr) return SEC_E_INVALID_HANDLE;
  if (qop != nullptr) *qop = 0;
  return message != nullptr ? tls->decrypt(*message) : SEC_E_INVALID_TOKEN;
}

SECURITY_FUNCTION_TABLE_A table = {
    1,
    enumerateSecurityPackages,
    querySecurityPackageInfo,
    acquireCredentialsHandle,
    freeCredentialsHandle,
    initializeSecurityContext,
    deleteSecurityContext,
    applyControlToken,
    queryContextAttributes,
    freeContextBuffer,
    encryptMessage,
    decryptMessage,
};

}  // namespace

SECURITY_FUNCTION_TABLE_A* securityFunctionTable() { return &table; }

}  // namespace platform::security
