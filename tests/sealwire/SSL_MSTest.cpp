#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>

#include "tests/sealwire/ChannelFixture.h"

namespace sealwiretest {
namespace {

using namespace std::chrono_literals;

TEST_F(ChannelTest, ExchangesDataAndClosesOverBothVersions) {
  const int descriptors = testsupport::openDescriptorCount();
  for (const int version : {TLS1_2_VERSION, TLS1_3_VERSION}) {
    SCOPED_TRACE(version);
    std::string request;
    bool closeNotified = false;
    int negotiated = 0;
    TlsTestServer server(options(version), [&](TlsPeer& peer) {
      if (!peer.handshake()) return;
      negotiated = peer.version();
      request = peer.read(5);
      peer.write("world!");
      closeNotified = peer.closeNotifyReceived();
    });
    ClientSocket socket(server.port());
    auto ssl = channel();
    ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000)) << logger_->all();
    EXPECT_TRUE(send(*ssl, socket.fd(), "hello"));
    EXPECT_EQ(receive(*ssl, socket.fd(), 6), "world!");
    EXPECT_TRUE(ssl->Close(socket.fd(), true));
    EXPECT_FALSE(ssl->Close(socket.fd(), true));
    server.join();
    EXPECT_EQ(negotiated, version);
    EXPECT_EQ(request, "hello");
    EXPECT_TRUE(closeNotified);
    EXPECT_TRUE(logger_->lines().empty()) << logger_->all();
  }
  EXPECT_EQ(testsupport::openDescriptorCount(), descriptors);
}

TEST_F(ChannelTest, RefusesServersItCannotTrust) {
  TestPki stranger("Unknown Root");
  const TestPki::Issued wrongName = pki_.issue({"elsewhere", {"elsewhere.example"}});
  const TestPki::Issued expired = pki_.issue({"localhost", {"localhost"}, -7200, -60});
  const TestPki::Issued unknown = stranger.issue({"localhost", {"localhost"}});
  const TestPki::Issued revoked = pki_.issue({"localhost", {"localhost"}});
  const TestPki::Issued partialWildcard = pki_.issue({"f*.example.test", {"f*.example.test"}});
  struct Case {
    const char* what;
    const TestPki::Issued* cert;
    int version;
    bool revoke;
    const char16_t* name;
    const char* logged;
    std::int32_t status;
  };
  const char* negotiate = "Unable to negotiate mutually acceptable protocol on socket";
  const Case cases[] = {
      {"wrong name", &wrongName, 0, false, u"localhost", negotiate, -2146893022},
      {"expired", &expired, 0, false, u"localhost", negotiate, -2146893016},
      {"unknown issuer", &unknown, 0, false, u"localhost", negotiate, -2146893019},
      {"revoked", &revoked, 0, true, u"localhost", negotiate, -2146885616},
      {"partial wildcard", &partialWildcard, 0, false, u"foo.example.test", negotiate, -2146893022},
      {"TLS 1.0 only", &server_, TLS1_VERSION, false, u"localhost", negotiate, -2146893007},
      {"empty name", &server_, 0, false, u"", "Can't initialize security context.", -2146893022},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trust(c.revoke ? std::vector<long>{c.cert->serial} : std::vector<long>{});
    TlsTestServer::Options serverOptions = options(c.version);
    serverOptions.certPem = c.cert->certPem;
    serverOptions.keyPem = c.cert->keyPem;
    serverOptions.legacy = c.version == TLS1_VERSION;
    TlsTestServer server(serverOptions, [](TlsPeer& peer) { peer.handshake(); });
    ClientSocket socket(server.port());
    auto ssl = channel();
    EXPECT_FALSE(ssl->Authenticate(socket.fd(), c.name, 5000));
    EXPECT_TRUE(logger_->contains(c.logged)) << logger_->all();
    EXPECT_TRUE(logger_->contains("Status = " + std::to_string(c.status))) << logger_->all();
    EXPECT_FALSE(ssl->Close(socket.fd(), true));
    shutdown(socket.fd(), SHUT_RDWR);
  }
  // The same revocation list, naming another certificate, lets the server in,
  // and so does a wildcard that stands for the whole first label.
  trust({revoked.serial});
  const TestPki::Issued wildcard = pki_.issue({"*.example.test", {"*.example.test"}});
  const Case accepted[] = {
      {"list naming another", &server_, 0, false, u"localhost", nullptr, 0},
      {"wildcard", &wildcard, 0, false, u"foo.example.test", nullptr, 0},
  };
  for (const Case& c : accepted) {
    SCOPED_TRACE(c.what);
    TlsTestServer::Options serverOptions = options();
    serverOptions.certPem = c.cert->certPem;
    serverOptions.keyPem = c.cert->keyPem;
    TlsTestServer server(serverOptions, [](TlsPeer& peer) { peer.handshake(); });
    ClientSocket socket(server.port());
    EXPECT_TRUE(channel()->Authenticate(socket.fd(), c.name, 5000)) << logger_->all();
  }
}

TEST_F(ChannelTest, WithoutValidationAcceptsAnUntrustedServerUnderAnyName) {
  TestPki stranger("Unknown Root");
  const TestPki::Issued unknown = stranger.issue({"elsewhere", {"elsewhere.example"}});
  SSL_MS::SetValidateServerCertificate(false);
  TlsTestServer::Options serverOptions = options();
  serverOptions.certPem = unknown.certPem;
  serverOptions.keyPem = unknown.keyPem;
  TlsTestServer server(serverOptions, [](TlsPeer& peer) {
    if (peer.handshake()) peer.write("ok");
  });
  ClientSocket socket(server.port());
  auto ssl = channel();
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000)) << logger_->all();
  EXPECT_EQ(receive(*ssl, socket.fd(), 2), "ok");
}

TEST_F(ChannelTest, PresentsTheUsersCertificateFromTheStore) {
  const std::string user = accountName();
  ASSERT_FALSE(user.empty());
  testsupport::TempDir store;
  store.write("a-unrelated.pem", pki_.issue({"someone-else-entirely", {}}).pem());
  store.write("b-broken.pem", "not a certificate");
  store.write("c-user.pem", pki_.issue({user, {}}).pem());
  setenv("SEALWIRE_CERT_STORE", store.path().c_str(), 1);
  TlsTestServer::Options serverOptions = options();
  serverOptions.clientCaPem = pki_.caPem();
  std::string subject;
  TlsTestServer server(serverOptions, [&](TlsPeer& peer) {
    if (peer.handshake()) subject = peer.clientSubject();
  });
  ClientSocket socket(server.port());
  auto ssl = channel();
  EXPECT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000)) << logger_->all();
  server.join();
  EXPECT_NE(subject.find("CN=" + user), std::string::npos) << subject;
}

TEST_F(ChannelTest, FailsWhenTheServerWantsACertificateThatIsNotThere) {
  TlsTestServer::Options serverOptions = options();
  serverOptions.clientCaPem = pki_.caPem();
  TlsTestServer server(serverOptions, [](TlsPeer& peer) { peer.handshake(); });
  ClientSocket socket(server.port());
  auto ssl = channel();
  EXPECT_FALSE(ssl->Authenticate(socket.fd(), u"localhost", 5000));
  const auto lines = logger_->lines();
  ASSERT_EQ(lines.size(), 2u) << logger_->all();
  EXPECT_EQ(lines[0], "ERROR Error: server requested Client Certificate.");
  EXPECT_EQ(lines[1].rfind("ERROR Unable to negotiate mutually acceptable protocol on socket " +
                               std::to_string(socket.fd()) + ". Status = ",
                           0),
            0u);
}

TEST_F(ChannelTest, FollowsRenegotiationAndKeyUpdate) {
  for (const int version : {TLS1_2_VERSION, TLS1_3_VERSION}) {
    SCOPED_TRACE(version);
    std::string reply;
    TlsTestServer server(options(version), [&](TlsPeer& peer) {
      if (!peer.handshake()) return;
      if (version == TLS1_2_VERSION) {
        if (!peer.renegotiate()) return;
        peer.write("after the new handshake");
      } else {
        // The update and the data behind it leave in one segment.
        peer.keyUpdate();
        peer.write("after the new handshake");
      }
      reply = peer.read(5);
    });
    ClientSocket socket(server.port());
    auto ssl = channel();
    ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000)) << logger_->all();
    EXPECT_EQ(receive(*ssl, socket.fd(), 23), "after the new handshake") << logger_->all();
    EXPECT_TRUE(send(*ssl, socket.fd(), "reply"));
    server.join();
    EXPECT_EQ(reply, "reply");
  }
}

// A TLS 1.2 server may send data between its request for a new handshake and
// that handshake; the relay delivers the data with the request, or after the
// client's hello, where the client's handshake loop meets it. The receive that
// hands out the data also finishes the handshake, so a send may follow.
TEST_F(ChannelTest, DeliversDataThatComesDuringARenegotiation) {
  const std::string during = "sent before the new handshake";
  const std::string after = "sent after it";
  for (const auto arrival : {RecordProxy::Arrival::Together, RecordProxy::Arrival::AfterTheHello}) {
    SCOPED_TRACE(arrival == RecordProxy::Arrival::Together ? "together" : "after the hello");
    bool renegotiated = false;
    std::string reply;
    TlsTestServer server(options(TLS1_2_VERSION), [&](TlsPeer& peer) {
      if (!peer.handshake()) return;
      renegotiated = peer.renegotiate(during);
      reply = peer.read(5);
      peer.write(after);
      peer.read(1);
    });
    RecordProxy proxy(server.port(), arrival);
    ClientSocket socket(proxy.port());
    auto ssl = channel();
    ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000)) << logger_->all();
    EXPECT_EQ(receive(*ssl, socket.fd(), during.size()), during) << logger_->all();
    EXPECT_TRUE(send(*ssl, socket.fd(), "reply")) << logger_->all();
    EXPECT_EQ(receive(*ssl, socket.fd(), after.size()), after) << logger_->all();
    send(*ssl, socket.fd(), "!");
    server.join();
    EXPECT_TRUE(proxy.arranged());
    EXPECT_TRUE(renegotiated);
    EXPECT_EQ(reply, "reply");
  }
}

TEST_F(ChannelTest, ReassemblesRecordsThatArriveAByteAtATime) {
  const std::string text(100, 'x');
  TlsTestServer server(options(), [&](TlsPeer& peer) {
    peer.trickle(1, 20us);
    if (peer.handshake()) peer.write(text);
    peer.read(1);
  });
  ClientSocket socket(server.port());
  auto ssl = channel();
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 10000)) << logger_->all();
  std::string received;
  int emptyCalls = 0;
  SSL_Recv_Buffer buffer(std::vector<std::uint8_t>(200), 0, 200);
  for (int i = 0; i < 1000 && received.size() < text.size(); ++i) {
    ASSERT_TRUE(ssl->Recv(socket.fd(), buffer, 5000)) << logger_->all();
    emptyCalls += buffer.m_receivedLen == 0;
    received.append(buffer.m_managedBuffer.begin(),
                    buffer.m_managedBuffer.begin() + buffer.m_receivedLen);
  }
  EXPECT_EQ(received, text);
  EXPECT_GT(emptyCalls, 0);
  send(*ssl, socket.fd(), "!");
}

TEST_F(ChannelTest, DeliversRecordsThatCameWithTheLastHandshakeMessage) {
  for (const int version : {TLS1_2_VERSION, TLS1_3_VERSION}) {
    SCOPED_TRACE(version);
    TlsTestServer server(options(version), [&](TlsPeer& peer) {
      // Finished, a ticket in TLS 1.3, and two records, in one segment.
      if (!peer.handshake(false)) return;
      peer.write("first ", false);
      peer.write("second", false);
      peer.flush();
      peer.read(1);
    });
    ClientSocket socket(server.port(), 2000);
    auto ssl = channel();
    ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000)) << logger_->all();
    EXPECT_EQ(receive(*ssl, socket.fd(), 12), "first second") << logger_->all();
    send(*ssl, socket.fd(), "!");
  }
}

TEST_F(ChannelTest, HoldsBackWhatDoesNotFitTheWindow) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
  TlsTestServer server(options(), [&](TlsPeer& peer) {
    if (peer.handshake()) peer.write(text);
    peer.read(1);
  });  // the script's end closes the socket without a close-notify
  ClientSocket socket(server.port());
  auto ssl = channel();
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000));
  std::vector<std::uint8_t> bytes(30, '#');
  SSL_Recv_Buffer buffer(bytes, 10, 10);
  std::string received;
  while (received.empty()) {
    ASSERT_TRUE(ssl->Recv(socket.fd(), buffer, 5000));
    received.append(buffer.m_managedBuffer.begin() + 10,
                    buffer.m_managedBuffer.begin() + 10 + buffer.m_receivedLen);
  }
  EXPECT_EQ(buffer.m_receivedLen, 10);
  for (int call = 1; call < 10; ++call) {
    EXPECT_TRUE(ssl->IsDataWaiting());
    ASSERT_TRUE(ssl->Recv(-1, buffer, 5000));  // served from what was held back
    EXPECT_EQ(buffer.m_receivedLen, 10);
    received.append(buffer.m_managedBuffer.begin() + 10, buffer.m_managedBuffer.begin() + 20);
  }
  EXPECT_FALSE(ssl->IsDataWaiting());
  EXPECT_EQ(received, text);
  EXPECT_EQ(std::string(buffer.m_managedBuffer.begin(), buffer.m_managedBuffer.begin() + 10),
            std::string(10, '#'));
  EXPECT_EQ(std::string(buffer.m_managedBuffer.begin() + 20, buffer.m_managedBuffer.end()),
            std::string(10, '#'));

  send(*ssl, socket.fd(), "!");
  server.join();
  EXPECT_FALSE(ssl->Recv(socket.fd(), buffer, 5000));
  EXPECT_EQ(buffer.m_receivedLen, 0);
  EXPECT_TRUE(logger_->contains("Unable to read data on socket")) << logger_->all();
}

TEST_F(ChannelTest, ServerCloseNotifyClosesTheChannel) {
  TlsTestServer server(options(), [&](TlsPeer& peer) {
    if (peer.handshake()) peer.closeNotify();
    peer.read(1);
  });
  ClientSocket socket(server.port());
  auto ssl = channel(true);
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000));
  SSL_Recv_Buffer buffer(std::vector<std::uint8_t>(100), 0, 100);
  for (int i = 0; i < 50 && !logger_->contains("SEC_E_CONTEXT_EXPIRED"); ++i) {
    ASSERT_TRUE(ssl->Recv(socket.fd(), buffer, 5000)) << logger_->all();
    EXPECT_EQ(buffer.m_receivedLen, 0);
  }
  EXPECT_TRUE(logger_->contains("SEC_E_CONTEXT_EXPIRED received - server closed connection"));
  EXPECT_FALSE(ssl->Close(socket.fd(), true));
  shutdown(socket.fd(), SHUT_RDWR);
}

TEST_F(ChannelTest, RefusesATamperedRecord) {
  TlsTestServer server(options(), [&](TlsPeer& peer) {
    if (!peer.handshake()) return;
    peer.write("a secret message", false);
    std::string record = peer.takeOutput();
    record[record.size() - 3] ^= 0x01;
    peer.sendRaw(record);
    peer.read(1);
  });
  ClientSocket socket(server.port());
  auto ssl = channel();
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000));
  SSL_Recv_Buffer buffer(std::vector<std::uint8_t>(100), 0, 100);
  bool ok = true;
  for (int i = 0; i < 50 && ok && buffer.m_receivedLen == 0; ++i) {
    ok = ssl->Recv(socket.fd(), buffer, 5000);
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(buffer.m_receivedLen, -1);
  EXPECT_TRUE(logger_->contains("Secure channel error ")) << logger_->all();
  shutdown(socket.fd(), SHUT_RDWR);
}

TEST_F(ChannelTest, SendsAllOfAMessageTheSocketTakesInParts) {
  std::string text;
  for (int i = 0; i < 16384; ++i) text += static_cast<char>('A' + i % 53 % 26);
  std::string received;
  TlsTestServer server(options(), [&](TlsPeer& peer) {
    if (!peer.handshake()) return;
    std::this_thread::sleep_for(300ms);  // let the client's small buffer fill
    received = peer.read(4 * text.size());
  });
  ClientSocket socket(server.port());
  // A small, non-blocking send buffer: a send takes only part of a record.
  const int small = 4096;
  setsockopt(socket.fd(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  fcntl(socket.fd(), F_SETFL, fcntl(socket.fd(), F_GETFL) | O_NONBLOCK);
  auto ssl = channel();
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(send(*ssl, socket.fd(), text)) << logger_->all();
  server.join();
  EXPECT_TRUE(received == text + text + text + text);
}

TEST_F(ChannelTest, SendGivesUpAtTheDeadline) {
  std::atomic<bool> done{false};
  TlsTestServer server(options(), [&](TlsPeer& peer) {
    if (!peer.handshake()) return;
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(20ms);
  });
  ClientSocket socket(server.port());
  auto ssl = channel();
  ASSERT_TRUE(ssl->Authenticate(socket.fd(), u"localhost", 5000));
  const std::string text(16384, 'z');
  bool sent = true;
  for (int i = 0; i < 4000 && sent; ++i) sent = send(*ssl, socket.fd(), text, 100);
  done = true;
  EXPECT_FALSE(sent);
  EXPECT_TRUE(logger_->contains("Timed out trying to send data on socket " +
                                std::to_string(socket.fd()) + " . WSAGetLastError() = "))
      << logger_->all();
}

TEST_F(ChannelTest, RefusesWindowsOutsideTheCallersArray) {
  struct Window {
    int index;
    int len;
  };
  const Window windows[] = {{-1, 5}, {0, 11}, {11, 0}, {5, 6}, {2, -1}, {INT_MAX, INT_MAX}};
  auto ssl = channel();
  const std::vector<std::uint8_t> data(10, 'd');
  for (const Window& w : windows) {
    SCOPED_TRACE(std::to_string(w.index) + "," + std::to_string(w.len));
    EXPECT_FALSE(ssl->Send(-1, data, w.index, w.len, 1000));
    SSL_Recv_Buffer buffer(std::vector<std::uint8_t>(10, 'r'), w.index, w.len);
    EXPECT_FALSE(ssl->Recv(-1, buffer, 1000));
    EXPECT_EQ(buffer.m_receivedLen, -1);
    EXPECT_EQ(buffer.m_managedBuffer, std::vector<std::uint8_t>(10, 'r'));
  }
  EXPECT_EQ(logger_->lines().size(), 2 * std::size(windows));
}

TEST_F(ChannelTest, AuthenticateWithNoTimeoutOnlyPolls) {
  std::atomic<bool> done{false};
  TlsTestServer server(options(), [&](TlsPeer& peer) {
    for (int i = 0; i < 250 && !done; ++i) std::this_thread::sleep_for(20ms);
    peer.handshake();
  });
  ClientSocket socket(server.port());
  auto ssl = channel();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ssl->Authenticate(socket.fd(), u"localhost", 0));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  done = true;
  EXPECT_TRUE(logger_->contains("Unable to negotiate mutually acceptable protocol"));
  shutdown(socket.fd(), SHUT_RDWR);
}

TEST_F(ChannelTest, LogsConstructionAndReleaseOnlyAtDebugLevel) {
  channel(false).reset();
  EXPECT_TRUE(logger_->lines().empty()) << logger_->all();
  auto ssl = channel(true);
  ssl->Dispose();
  ssl->Dispose();
  const auto lines = logger_->lines();
  ASSERT_EQ(lines.size(), 3u) << logger_->all();
  EXPECT_EQ(lines[0],
            "DEBUG Available security package: Microsoft Unified Security Protocol Provider.");
  EXPECT_EQ(lines[1].rfind("DEBUG Credentials Created by AcquireCredentialsHandle() . Upper ", 0),
            0u);
  EXPECT_EQ(lines[2].rfind("DEBUG Releasing Credentials . Upper ", 0), 0u);
}

TEST_F(ChannelTest, InitAndShutdownCanBeRepeated) {
  SSL_MS::Init();  // a second call changes nothing
  EXPECT_NO_THROW(channel());
  SSL_MS::Shutdown();
  SSL_MS::Shutdown();
  SSL_MS::Init();
  TlsTestServer server(options(), [](TlsPeer& peer) { peer.handshake(); });
  ClientSocket socket(server.port());
  EXPECT_TRUE(channel()->Authenticate(socket.fd(), u"localhost", 5000));
}

// A copy of the library, loaded on its own, looks for the provider in its own
// folder: where there is none, and where the library there lacks the entry
// point, Init says what the loader reported, and a second Init tries again.
TEST_F(ChannelTest, InitNamesWhatTheLoaderReports) {
  const auto fileOf = [](const void* address) {
    Dl_info info{};
    return dladdr(address, &info) != 0 && info.dli_fname != nullptr ? std::string(info.dli_fname)
                                                                    : std::string();
  };
  const std::string library = fileOf(reinterpret_cast<const void*>(&SSL_MS::Init));
  const std::string cLibrary = fileOf(reinterpret_cast<const void*>(&::close));
  ASSERT_NE(library.find("libsealwire.so"), std::string::npos) << library;
  struct Case {
    const char* what;
    const std::string* provider;  // what the provider's name leads to; null: nothing
    const char* text;
    const char* loaderSaid;
  };
  const Case cases[] = {
      {"no provider", nullptr, "Cannot load security.dll. Error code: ",
       "libbasalt_security.so: cannot open shared object file: No such file or directory"},
      {"no entry point", &cLibrary,
       "Security.dll does not have an entry point function. Error code: ",
       "undefined symbol: InitSecurityInterfaceA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir folder;
    std::filesystem::copy_file(library, folder.file("libsealwire.so"));
    if (c.provider != nullptr) {
      std::filesystem::create_symlink(*c.provider, folder.file("libbasalt_security.so"));
    }
    void* copy = dlopen(folder.file("libsealwire.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(copy, nullptr) << dlerror();
    // SSL_MS::Init of the copy.
    const auto init = reinterpret_cast<void (*)()>(dlsym(copy, "_ZN8sealwire6SSL_MS4InitEv"));
    ASSERT_NE(init, nullptr) << dlerror();
    for (int call = 0; call < 2; ++call) {
      try {
        init();
        ADD_FAILURE() << "Init succeeded";
      } catch (const std::exception& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        EXPECT_NE(text.find(c.loaderSaid), std::string::npos) << text;
      }
    }
    dlclose(copy);
  }
}

}  // namespace
}  // namespace sealwiretest
