#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace securitytest {

// A certificate authority made at test time, issuing certificates and
// revocation lists as PEM text. Keys are P-256, so making them is quick.
class TestPki {
 public:
  struct Issued {
    std::string certPem;
    std::string keyPem;
    long serial = 0;
    std::string pem() const { return certPem + keyPem; }
  };

  struct Request {
    std::string commonName;
    std::vector<std::string> dnsNames;  // subject alternative names
    long notBeforeSeconds = -3600;      // from now
    long notAfterSeconds = 86400;       // from now
  };

  explicit TestPki(const std::string& caName = "Sealwire Test Root");
  ~TestPki();

  const std::string& caPem() const { return caPem_; }
  Issued issue(const Request& request);
  // A list, valid from now on, that names the given serial numbers.
  std::string crlPem(const std::vector<long>& revokedSerials) const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
  std::string caPem_;
  long nextSerial_ = 100;
};

}  // namespace securitytest
