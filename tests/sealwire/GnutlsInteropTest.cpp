#include <chrono>
#include <thread>

#include "tests/platform/security/ChildProcess.h"
#include "tests/sealwire/ChannelFixture.h"

namespace sealwiretest {
namespace {

using namespace std::chrono_literals;
using securitytest::ChildProcess;

// A second, independent TLS implementation as the server: an echo server
// started on a free loopback port for each case.
class GnutlsTest : public ChannelTest {
 protected:
  std::unique_ptr<ChildProcess> startServer(const std::string& priority, bool wantClientCert) {
    port_ = securitytest::freePort();
    std::vector<std::string> argv = {"gnutls-serv",
                                     "--echo",
                                     "--quiet",
                                     "--port=" + std::to_string(port_),
                                     "--priority=" + priority,
                                     "--x509certfile=" + dir_.write("server.pem", server_.certPem),
                                     "--x509keyfile=" + dir_.write("server.key", server_.keyPem)};
    if (wantClientCert) {
      argv.push_back("--require-client-cert");
      argv.push_back("--x509cafile=" + dir_.write("ca.pem", pki_.caPem()));
    } else {
      argv.push_back("--disable-client-cert");
    }
    auto child = std::make_unique<ChildProcess>(argv, dir_.file("gnutls.log"));
    for (int i = 0; i < 200; ++i) {  // until it listens
      ClientSocket probe(port_, 1000);
      if (probe.fd() >= 0) break;
      std::this_thread::sleep_for(25ms);
    }
    return child;
  }

  int port_ = 0;
};

TEST_F(GnutlsTest, EchoesOverBothVersions) {
  for (const char* version : {"+VERS-TLS1.2", "+VERS-TLS1.3"}) {
    SCOPED_TRACE(version);
    auto server = startServer(std::string("NORMAL:-VERS-ALL:") + version, false);
    ASSERT_TRUE(server->running());
    ClientSocket socket(port_);
    auto ssl = channel();
    ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000))
        << logger_->all() << testsupport::readFile(dir_.file("gnutls.log"));
    const std::string line(3000, 'e');
    ASSERT_TRUE(send(*ssl, socket.fd(), line + "\n"));
    EXPECT_EQ(receive(*ssl, socket.fd(), line.size() + 1), line + "\n") << logger_->all();
    EXPECT_TRUE(ssl->Close(socket.fd(), true));
  }
}

TEST_F(GnutlsTest, PresentsAClientCertificate) {
  testsupport::TempDir store;
  store.write("user.pem", pki_.issue({accountName(), {}}).pem());
  setenv("SEALWIRE_CERT_STORE", store.path().c_str(), 1);
  auto server = startServer("NORMAL", true);
  ClientSocket socket(port_);
  auto ssl = channel();
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000))
      << logger_->all() << testsupport::readFile(dir_.file("gnutls.log"));
  ASSERT_TRUE(send(*ssl, socket.fd(), "with a certificate\n"));
  EXPECT_EQ(receive(*ssl, socket.fd(), 19), "with a certificate\n");
}

}  // namespace
}  // namespace sealwiretest
