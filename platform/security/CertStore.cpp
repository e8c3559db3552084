#include "platform/security/CertStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::security {

namespace {

template <auto fn>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    fn(p);
  }
};
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;

constexpr char kStoreVariable[] = "SEALWIRE_CERT_STORE";

// Lower-cases ASCII letters only, whatever the process's locale says.
std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

template <typename Encode, typename T>
std::vector<std::uint8_t> der(Encode encode, T* object) {
  const int size = encode(object, nullptr);
  if (size <= 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  unsigned char* out = bytes.data();
  encode(object, &out);
  return bytes;
}

std::string subjectText(X509* cert) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  X509_NAME_print_ex(bio.get(), X509_get_subject_name(cert), 0, XN_FLAG_RFC2253);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

class CertStore {
 public:
  struct Entry {
    std::string subject;  // lower-cased
    std::vector<std::uint8_t> cert;
    std::vector<std::uint8_t> key;
  };

  // A certificate handed out: a copy, so that it outlives the store.
  struct Found {
    CERT_CONTEXT context;
    std::vector<std::uint8_t> cert;
    std::vector<std::uint8_t> key;
    std::size_t index = 0;
  };

  bool load(const std::string& folder) {
    std::unique_ptr<DIR, Deleter<closedir>> dir(opendir(folder.c_str()));
    if (!dir) return false;
    std::vector<std::string> names;
    while (const dirent* item = readdir(dir.get())) {
      const std::string_view name = item->d_name;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".pem") names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
      std::string path = folder;
      path += '/';
      path += name;
      addFile(path);
    }
    return true;
  }

  const CERT_CONTEXT* find(std::string_view text, std::size_t from) {
    const std::string wanted = asciiLower(text);
    for (std::size_t i = from; i < entries_.size(); ++i) {
      if (entries_[i].subject.find(wanted) == std::string::npos) continue;
      auto found = std::make_unique<Found>();
      found->cert = entries_[i].cert;
      found->key = entries_[i].key;
      found->index = i;
      found->context.pbCertEncoded = found->cert.data();
      found->context.cbCertEncoded = static_cast<std::uint32_t>(found->cert.size());
      found->context.pbKeyEncoded = found->key.data();
      found->context.cbKeyEncoded = static_cast<std::uint32_t>(found->key.size());
      found->context.hCertStore = this;
      found->context.pvOwner = found.get();
      return &found.release()->context;
    }
    return nullptr;
  }

 private:
  void addFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::string pem;
    char block[4096];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      pem.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    // A read-only memory BIO goes back to its first byte on BIO_reset.
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return;
    X509Ptr cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    BIO_reset(bio.get());
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!cert || !key) return;
    entries_.push_back({asciiLower(subjectText(cert.get())), der(i2d_X509, cert.get()),
                        der(i2d_PrivateKey, key.get())});
  }

  std::vector<Entry> entries_;
};

HCERTSTORE CertOpenSystemStoreA(std::uintptr_t /*provider*/, const char* storeName) {
  const char* folder = std::getenv(kStoreVariable);
  if (storeName == nullptr || std::string_view(storeName) != "MY" || folder == nullptr) {
    errno = ENOENT;
    return nullptr;
  }
  auto store = std::make_unique<CertStore>();
  if (!store->load(folder)) return nullptr;
  return store.release();
}

const CERT_CONTEXT* CertFindCertificateInStore(HCERTSTORE store, std::uint32_t encodingType,
                                               std::uint32_t /*findFlags*/, std::uint32_t findType,
                                               const void* findPara, const CERT_CONTEXT* previous) {
  if (store == nullptr || findPara == nullptr || (encodingType & X509_ASN_ENCODING) == 0 ||
      findType != CERT_FIND_SUBJECT_STR_A) {
    return nullptr;
  }
  std::size_t from = 0;
  if (previous != nullptr) {
    from = static_cast<CertStore::Found*>(previous->pvOwner)->index + 1;
    CertFreeCertificateContext(previous);
  }
  return store->find(static_cast<const char*>(findPara), from);
}

bool CertFreeCertificateContext(const CERT_CONTEXT* certificate) {
  if (certificate != nullptr) {
    std::unique_ptr<CertStore::Found> owned(static_cast<CertStore::Found*>(certificate->pvOwner));
  }
  return true;
}

bool CertCloseStore(HCERTSTORE store, std::uint32_t /*flags*/) {
  std::unique_ptr<CertStore> owned(store);
  return true;
}

}  // namespace platform::security
