#pragma once

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "sealwire/SSL_MS.h"
#include "tests/platform/security/RecordProxy.h"
#include "tests/platform/security/TestPki.h"
#include "tests/platform/security/TlsTestServer.h"
#include "tests/sealwire/RecordingLogger.h"
#include "tests/support/TempDir.h"

namespace sealwiretest {

using sealwire::SSL_MS;
using sealwire::SSL_Recv_Buffer;
using securitytest::RecordProxy;
using securitytest::TestPki;
using securitytest::TlsPeer;
using securitytest::TlsTestServer;

inline std::string accountName() {
  const passwd* entry = getpwuid(geteuid());
  return entry != nullptr ? entry->pw_name : "";
}

// A loopback socket that the test owns, as the framework would.
class ClientSocket {
 public:
  explicit ClientSocket(int port, int timeoutMs = 5000)
      : fd_(securitytest::connectLoopback(port, timeoutMs)) {}
  ~ClientSocket() {
    if (fd_ >= 0) close(fd_);
  }
  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Trust in a fresh authority (through SSL_CERT_FILE), an empty certificate
// store and validation on, for each test.
class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SSL_MS::Init();
    SSL_MS::SetValidateServerCertificate(true);
    trust({});
    unsetenv("SEALWIRE_CERT_STORE");
    server_ = pki_.issue({"localhost", {"localhost"}});
  }
  void TearDown() override { SSL_MS::SetValidateServerCertificate(true); }

  // Makes the trust file hold the authority and a revocation list.
  void trust(const std::vector<long>& revoked) {
    const std::string path = dir_.write("trust.pem", pki_.caPem() + pki_.crlPem(revoked));
    setenv("SSL_CERT_FILE", path.c_str(), 1);
    setenv("SSL_CERT_DIR", dir_.path().c_str(), 1);
  }

  TlsTestServer::Options options(int version = 0) const {
    TlsTestServer::Options options;
    options.certPem = server_.certPem;
    options.keyPem = server_.keyPem;
    if (version != 0) options.minVersion = options.maxVersion = version;
    return options;
  }

  std::unique_ptr<SSL_MS> channel(bool debug = false) {
    logger_ = std::make_shared<RecordingLogger>(debug);
    return std::make_unique<SSL_MS>(logger_);
  }

  // Calls Recv until `size` bytes came or a call fails; at most `calls` calls.
  static std::string receive(SSL_MS& channel, int fd, std::size_t size, int calls = 200) {
    std::string text;
    SSL_Recv_Buffer buffer(std::vector<std::uint8_t>(65536), 0, 65536);
    for (int i = 0; i < calls && text.size() < size; ++i) {
      if (!channel.Recv(fd, buffer, 5000)) break;
      text.append(buffer.m_managedBuffer.begin(),
                  buffer.m_managedBuffer.begin() + buffer.m_receivedLen);
    }
    return text;
  }

  static bool send(SSL_MS& channel, int fd, const std::string& text, std::uint32_t timeout = 5000) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return channel.Send(fd, bytes, 0, static_cast<int>(bytes.size()), timeout);
  }

  testsupport::TempDir dir_;
  TestPki pki_;
  TestPki::Issued server_;
  std::shared_ptr<RecordingLogger> logger_;
};

}  // namespace sealwiretest
