#include "sealwire/SSL_MS.h"

#include <dlfcn.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "platform/security/CertStore.h"
#include "sealwire/AccountName.h"
#include "sealwire/SSL_DATA.h"
#include "sealwire/SecurityModule.h"

namespace sealwire {

using namespace platform::security;

void* hLib = nullptr;
SECURITY_FUNCTION_TABLE_A* pFuncs = nullptr;
bool g_fValidateServerCertificates = true;
bool g_fUseClientCertificates = false;
bool g_fForceMutualAuthentication = true;
bool g_fRequireServerCertificate = true;

namespace {

constexpr char kProviderModule[] = "libbasalt_security.so";

[[noreturn]] void fail(const std::string& text, long code) {
  throw std::runtime_error(text + std::to_string(code));
}

// The loader keeps its reasons to itself rather than in errno, so a failure of
// dlopen or dlsym also names what dlerror says. errno is cleared before each
// call, so that the code is the loader's own or 0.
std::string loaderFailure(const std::string& text) {
  const int code = errno;
  const char* reason = dlerror();
  return text + std::to_string(code) + (reason != nullptr ? std::string(" (") + reason + ")" : "");
}

// The provider lives beside this library, whatever the host's search path.
std::string providerPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&providerPath), &info) == 0 || info.dli_fname == nullptr) {
    return kProviderModule;
  }
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? kProviderModule : path.substr(0, slash + 1) + kProviderModule;
}

void unload() {
  dlclose(hLib);
  hLib = nullptr;
}

}  // namespace

void SSL_MS::Init() {
  if (hLib != nullptr) return;
  // Kept mapped after dlclose: the TLS library it pulls in registers exit
  // handlers, which must still be there when the process ends.
  const std::string path = providerPath();
  errno = 0;
  hLib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (hLib == nullptr) {
    throw std::runtime_error(loaderFailure("Cannot load security.dll. Error code: "));
  }
  errno = 0;
  auto entry = reinterpret_cast<INIT_SECURITY_INTERFACE_A>(dlsym(hLib, kInitSecurityInterfaceName));
  if (entry == nullptr) {
    const std::string message =
        loaderFailure("Security.dll does not have an entry point function. Error code: ");
    unload();
    throw std::runtime_error(message);
  }
  pFuncs = entry();
  if (pFuncs == nullptr) {
    const int code = errno;
    unload();
    fail("Security.dll initialization failed. Error code: ", code);
  }
}

void SSL_MS::Shutdown() {
  if (hLib != nullptr) unload();
}

void SSL_MS::SetValidateServerCertificate(bool flag) { g_fValidateServerCertificates = flag; }

SSL_MS::SSL_MS(std::shared_ptr<IBALogger> pLogger)
    : m_pData(std::make_unique<SSL_DATA>()), m_pLogger(std::move(pLogger)) {
  m_dwSSPIFlags = kBaseRequestFlags | (g_fForceMutualAuthentication ? ISC_REQ_MUTUAL_AUTH : 0);
  try {
    acquireCredentials();
  } catch (...) {
    release();
    throw;
  }
}

SSL_MS::~SSL_MS() { release(); }

void SSL_MS::Dispose() { release(); }

void SSL_MS::acquireCredentials() {
  std::uint32_t count = 0;
  SecPkgInfoA* packages = nullptr;
  if (pFuncs->EnumerateSecurityPackagesA(&count, &packages) == SEC_E_OK) {
    if (m_pLogger->IsDebugEnabled()) {
      for (std::uint32_t i = 0; i < count; ++i) {
        m_pLogger->Debug("Available security package: {0}.", packages[i].Name);
      }
    }
    pFuncs->FreeContextBuffer(packages);
  }
  SecPkgInfoA* info = nullptr;
  if (pFuncs->QuerySecurityPackageInfoA(UNISP_NAME_A, &info) < 0) {
    fail("QuerySecurityPackageInfo failed. Error code: ", errno);
  }
  m_cbMaxMessage = info->cbMaxToken;
  pFuncs->FreeContextBuffer(info);

  m_hCertStore = CertOpenSystemStoreA(0, "MY");
  const std::string account = processAccountName();
  if (m_hCertStore != nullptr && !account.empty()) {
    m_pData->clientCertificate = CertFindCertificateInStore(
        m_hCertStore, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, account.c_str(), nullptr);
  }

  SCHANNEL_CRED& cred = m_pData->schannelCred;
  cred = {};
  cred.dwVersion = SCHANNEL_CRED_VERSION;
  if (m_pData->clientCertificate != nullptr) {
    cred.cCreds = 1;
    cred.paCred = &m_pData->clientCertificate;
  }
  cred.grbitEnabledProtocols = SP_PROT_TLS1_2_CLIENT | SP_PROT_TLS1_3_CLIENT;
  if (g_fValidateServerCertificates) {
    cred.dwFlags |= SCH_CRED_AUTO_CRED_VALIDATION;
    if (g_fRequireServerCertificate) cred.dwFlags |= SCH_CRED_REVOCATION_CHECK_CHAIN;
  } else {
    cred.dwFlags |= SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_SERVERNAME_CHECK;
  }
  cred.dwFlags |= g_fUseClientCertificates ? SCH_CRED_USE_DEFAULT_CREDS : SCH_CRED_NO_DEFAULT_CREDS;

  const SECURITY_STATUS status =
      pFuncs->AcquireCredentialsHandleA(nullptr, UNISP_NAME_A, SECPKG_CRED_OUTBOUND, nullptr, &cred,
                                        nullptr, nullptr, &m_pData->hCreds, &m_pData->tsExpiry);
  if (status != SEC_E_OK) fail("GAcquireCredentialsHandleA() failed with Status ", status);
  DebugSecHandle(m_pData->hCreds, "Credentials Created by AcquireCredentialsHandle()");
  // The credentials hold their own copy of the certificate.
  CertFreeCertificateContext(m_pData->clientCertificate);
  m_pData->clientCertificate = nullptr;
  cred.cCreds = 0;
  cred.paCred = nullptr;
}

void SSL_MS::release() {
  if (m_bReleased) return;
  m_bReleased = true;
  if (m_hCertStore != nullptr) {
    CertCloseStore(m_hCertStore, CERT_CLOSE_STORE_FORCE_FLAG);
    m_hCertStore = nullptr;
  }
  if (m_pData->clientCertificate != nullptr) {
    CertFreeCertificateContext(m_pData->clientCertificate);
    m_pData->clientCertificate = nullptr;
  }
  CredHandle& creds = m_pData->hCreds;
  if (creds.dwLower != 0 || creds.dwUpper != 0) {
    DebugSecHandle(creds, "Releasing Credentials");
    const SECURITY_STATUS status = pFuncs->FreeCredentialsHandle(&creds);
    if (status != SEC_E_OK) {
      m_pLogger->Error("Can't close credentials handle. Status = " + std::to_string(status));
    }
  }
  CtxtHandle& context = m_pData->hContext;
  if (context.dwLower != 0 && context.dwUpper != 0) deleteContext();
  m_pData.reset();
  m_pExtraData.reset();
}

void SSL_MS::deleteContext() {
  CtxtHandle& context = m_pData->hContext;
  if (context.dwLower == 0 && context.dwUpper == 0) return;
  pFuncs->DeleteSecurityContext(&context);
  context = {};
}

void SSL_MS::DebugSecHandle(const SecHandle& sh, const char* pAction) {
  if (!m_pLogger->IsDebugEnabled()) return;
  m_pLogger->Debug(std::string(pAction) + " . Upper {0}. Lower {1}", static_cast<long>(sh.dwUpper),
                   static_cast<long>(sh.dwLower));
}

}  // namespace sealwire
