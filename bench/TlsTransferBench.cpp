// Moves 256 MB each way in 16 KB messages over loopback TLS to one server,
// once through the secure channel and once through plain SSL_write and
// SSL_read, and compares the times.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sealwire/SSL_MS.h"
#include "tests/support/Loopback.h"

namespace {

// The largest plaintext that one TLS record can carry, so each message fits into a single record.
constexpr std::size_t kMessage = 16384;
// A whole multiple of kMessage, 16,384 messages, so the sending loops stop at exactly this total.
// The receiving side counts on that sum.
constexpr std::size_t kTotal = std::size_t{256} << 20;
constexpr int kRounds = 2;

// Debug output is off, so logging does not weigh on the timing, while errors still reach stderr.
// The longer Error overloads print the text and leave out the numbers.
class QuietLogger : public com::brindle::basalt::log::IBALogger {
 public:
  bool IsDebugEnabled() override { return false; }
  void Debug(const Text&) override {}
  void Debug(const Text&, const Text&) override {}
  void Debug(const Text&, long) override {}
  void Debug(const Text&, long, long) override {}
  void Error(const Text& text) override { std::fprintf(stderr, "%s\n", text.ToUtf8().c_str()); }
  void Error(const Text& text, long) override { Error(text); }
  void Error(const Text& text, long, long) override { Error(text); }
};

// A self-signed server certificate for localhost, made for this run.
SSL_CTX* serverContext() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from a minute ago, so that the certificate already holds at the handshake, and for one
  // hour from now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer and subject are the same name, which together with signing by its own key makes the
  // certificate self-signed. Signing comes last because the signature covers all fields set before
  // it.
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  X509_sign(cert, key, EVP_sha256());
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate(ctx, cert);
  SSL_CTX_use_PrivateKey(ctx, key);
  // The context holds its own references to certificate and key, so these two can be released
  // here.
  X509_free(cert);
  EVP_PKEY_free(key);
  return ctx;
}

int listenLoopback(int& port) {
  const int fd = testsupport::listenOnLoopback(port, 8);
  if (fd < 0) throw std::runtime_error("cannot listen");
  return fd;
}

int connectLoopback(int port) {
  const int fd = testsupport::connectToLoopback(port);
  if (fd < 0) throw std::runtime_error("cannot connect");
  return fd;
}

// Each connection: take kTotal bytes from the client, then send it kTotal.
void serveOne(SSL_CTX* ctx, int listener) {
  const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) == 1) {
    std::vector<char> buffer(kMessage);
    for (std::size_t got = 0; got < kTotal;) {
      // A read may return less than the buffer holds, so the loop adds up the bytes and does not
      // count messages.
      const int n = SSL_read(ssl, buffer.data(), static_cast<int>(buffer.size()));
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // Sends back whatever the buffer last held; only the amount matters to the clients.
    for (std::size_t sent = 0; sent < kTotal; sent += kMessage) {
      if (SSL_write(ssl, buffer.data(), static_cast<int>(kMessage)) <= 0) break;
    }
  }
  SSL_shutdown(ssl);
  SSL_free(ssl);
  // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it.
  close(fd);
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double yardstick(int port) {
  // An OpenSSL client context does not verify the server by default, so the self-signed
  // certificate is accepted here.
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  const int fd = connectLoopback(port);
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, fd);
  SSL_set_tlsext_host_name(ssl, "localhost");
  if (SSL_connect(ssl) != 1) throw std::runtime_error("yardstick handshake failed");
  std::vector<char> buffer(kMessage, 'y');
  // The clock starts after the handshake and stops before the teardown, here and in channel, so
  // only the transfer is compared.
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t sent = 0; sent < kTotal; sent += kMessage) {
    if (SSL_write(ssl, buffer.data(), static_cast<int>(kMessage)) <= 0)
      throw std::runtime_error("write");
  }
  std::vector<char> in(65536);
  for (std::size_t got = 0; got < kTotal;) {
    // One call returns at most one record, so 16,384 bytes at most, even though the buffer is four
    // times as large.
    const int n = SSL_read(ssl, in.data(), static_cast<int>(in.size()));
    if (n <= 0) throw std::runtime_error("read");
    got += static_cast<std::size_t>(n);
  }
  const double elapsed = seconds(std::chrono::steady_clock::now() - start);
  SSL_free(ssl);
  close(fd);
  SSL_CTX_free(ctx);
  return elapsed;
}

double channel(int port) {
  sealwire::SSL_MS ssl(std::make_shared<QuietLogger>());
  const int fd = connectLoopback(port);
  if (!ssl.Authenticate(fd, u"localhost", 10000)) throw std::runtime_error("handshake failed");
  const std::vector<std::uint8_t> message(kMessage, 'o');
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t sent = 0; sent < kTotal; sent += kMessage) {
    if (!ssl.Send(fd, message, 0, static_cast<int>(kMessage), 30000))
      throw std::runtime_error("send");
  }
  // One buffer serves all calls; after each one m_receivedLen says how much to add to the total.
  sealwire::SSL_Recv_Buffer buffer(std::vector<std::uint8_t>(65536), 0, 65536);
  for (std::size_t got = 0; got < kTotal;) {
    if (!ssl.Recv(fd, buffer, 30000)) throw std::runtime_error("recv");
    got += static_cast<std::size_t>(buffer.m_receivedLen);
  }
  const double elapsed = seconds(std::chrono::steady_clock::now() - start);
  ssl.Close(fd, true);
  close(fd);
  return elapsed;
}

}  // namespace

int main() {
  sealwire::SSL_MS::Init();
  // The certificate made for this run has no issuer that a client would know, so the channel's
  // check has to be off for the handshake to succeed.
  sealwire::SSL_MS::SetValidateServerCertificate(false);
  SSL_CTX* ctx = serverContext();
  int port = 0;
  const int listener = listenLoopback(port);
  double ours = 1e9;
  double theirs = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    // The client's handshake needs the server running beside it, hence a thread. Each join comes
    // before the next connection, so the two transfers never compete for the processor.
    std::thread server([&] { serveOne(ctx, listener); });
    theirs = std::min(theirs, yardstick(port));
    server.join();
    std::thread again([&] { serveOne(ctx, listener); });
    ours = std::min(ours, channel(port));
    again.join();
  }
  // Each run moves kTotal in both directions, 512 MB together: 0.5 s gives 1024 MB/s.
  const double megabytes = 2.0 * static_cast<double>(kTotal) / (1 << 20);
  std::printf("sealwire Send/Recv:   %.3f s  (%.0f MB/s)\n", ours, megabytes / ours);
  std::printf("SSL_write/SSL_read:   %.3f s  (%.0f MB/s)\n", theirs, megabytes / theirs);
  std::printf("tls-transfer %.2f\n", ours / theirs);
  // Both server threads of the last round are joined by now, so nothing uses the listener or the
  // context any more.
  close(listener);
  SSL_CTX_free(ctx);
  sealwire::SSL_MS::Shutdown();
  return 0;
}
