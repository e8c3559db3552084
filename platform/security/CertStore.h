#pragma once

#include <cstdint>

// The certificate store: "MY" is a folder of PEM files, each holding one
// certificate and its private key, named by the environment variable
// SEALWIRE_CERT_STORE. A store handle and each certificate context that it
// hands out are owned by the caller and released with CertCloseStore and
// CertFreeCertificateContext, in either order. Calls on different handles may
// run on different threads.
namespace platform::security {

class CertStore;
using HCERTSTORE = CertStore*;

inline constexpr std::uint32_t X509_ASN_ENCODING = 0x00000001;
inline constexpr std::uint32_t CERT_FIND_SUBJECT_STR_A = 0x00080007;
inline constexpr std::uint32_t CERT_CLOSE_STORE_FORCE_FLAG = 0x00000001;

struct CERT_CONTEXT {
  std::uint32_t dwCertEncodingType = X509_ASN_ENCODING;
  const std::uint8_t* pbCertEncoded = nullptr;  // DER certificate
  std::uint32_t cbCertEncoded = 0;
  const std::uint8_t* pbKeyEncoded = nullptr;  // DER private key
  std::uint32_t cbKeyEncoded = 0;
  HCERTSTORE hCertStore = nullptr;  // the store it was found in; may be closed already
  void* pvOwner = nullptr;          // the store's bookkeeping; not for callers
};

// Opens the named system store. Only "MY" exists; null, with errno set, when
// the name is unknown, SEALWIRE_CERT_STORE is unset or its folder unreadable.
// Files that hold no certificate and key are skipped.
HCERTSTORE CertOpenSystemStoreA(std::uintptr_t provider, const char* storeName);

// With CERT_FIND_SUBJECT_STR_A: the first certificate after `previous` (or from
// the start) whose subject contains `findPara` (text), compared without regard
// to ASCII case. Null when there is none, for other find types and encodings.
const CERT_CONTEXT* CertFindCertificateInStore(HCERTSTORE store, std::uint32_t encodingType,
                                               std::uint32_t findFlags, std::uint32_t findType,
                                               const void* findPara, const CERT_CONTEXT* previous);

bool CertFreeCertificateContext(const CERT_CONTEXT* certificate);
bool CertCloseStore(HCERTSTORE store, std::uint32_t flags);

}  // namespace platform::security
