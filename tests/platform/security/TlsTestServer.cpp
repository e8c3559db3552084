/*
 * Runs a scripted TLS server for one connection. The constructor binds and listens before it
 * starts the thread, so a client may connect as soon as the object exists; serve then accepts,
 * wraps the socket in a TlsPeer and passes it to the script. OpenSSL never touches the socket: it
 * reads from in_ and writes to out_, fill moves socket bytes into the one, and flush moves the
 * other's bytes out. Methods that need an answer therefore flush before they fill, or both sides
 * would wait for each other.
 */
#include "tests/platform/security/TlsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace securitytest {

namespace {

// The limit for one wait, not for a whole operation: a handshake may wait this long for every
// piece it needs.
constexpr int kWaitMs = 5000;

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

X509* readCert(const std::string& pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  return cert;
}

SSL_CTX* makeContext(const TlsTestServer::Options& options) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  // Comes before the certificate is loaded, because the security level also decides which keys and
  // signatures are accepted.
  if (options.legacy) {
    SSL_CTX_set_security_level(ctx, 0);
    SSL_CTX_set_cipher_list(ctx, "DEFAULT:@SECLEVEL=0");
  }
  SSL_CTX_set_min_proto_version(ctx, options.minVersion);
  SSL_CTX_set_max_proto_version(ctx, options.maxVersion);
  X509* cert = readCert(options.certPem);
  BIO* bio = BIO_new_mem_buf(options.keyPem.data(), static_cast<int>(options.keyPem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (cert == nullptr || key == nullptr || SSL_CTX_use_certificate(ctx, cert) != 1 ||
      SSL_CTX_use_PrivateKey(ctx, key) != 1) {
    throw std::runtime_error("test server: unusable certificate");
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!options.clientCaPem.empty()) {
    X509* ca = readCert(options.clientCaPem);
    // The store keeps its own reference, so ca is freed below. The next call only adds the name to
    // the list sent with the certificate request; trust comes from the store.
    X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca);
    SSL_CTX_add_client_CA(ctx, ca);
    X509_free(ca);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
  }
  return ctx;
}

// Also true when poll reports an error or a hang-up; the recv, send or accept4 that follows then
// fails or sees the end.
bool waitFor(int fd, short events) {
  pollfd entry{fd, events, 0};
  return poll(&entry, 1, kWaitMs) == 1;
}

}  // namespace

TlsPeer::TlsPeer(SSL_CTX* ctx, int fd)
    : ssl_(SSL_new(ctx)), in_(BIO_new(BIO_s_mem())), out_(BIO_new(BIO_s_mem())), fd_(fd) {
  // An empty memory BIO normally reads as end of file. With -1 it asks for a retry, which becomes
  // SSL_ERROR_WANT_READ, the signal on which the loops below call fill.
  BIO_set_mem_eof_return(in_, -1);
  BIO_set_mem_eof_return(out_, -1);
  // Hands both BIOs to ssl_, so SSL_free releases them and the destructor must not.
  SSL_set_bio(ssl_, in_, out_);
  SSL_set_accept_state(ssl_);
}

TlsPeer::~TlsPeer() {
  SSL_free(ssl_);
  close(fd_);
}

bool TlsPeer::fill() {
  char buffer[16384];
  if (!waitFor(fd_, POLLIN)) return false;
  const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
  if (got <= 0) return false;
  BIO_write(in_, buffer, static_cast<int>(got));
  return true;
}

bool TlsPeer::flush() { return sendRaw(takeOutput()); }

// Empties out_, so bytes taken here are no longer sent by flush. A script can write with flushNow
// false, take the bytes, alter them and pass them to sendRaw.
std::string TlsPeer::takeOutput() {
  std::string bytes(BIO_ctrl_pending(out_), '\0');
  if (!bytes.empty()) BIO_read(out_, bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

bool TlsPeer::sendRaw(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // With chunk_ 4, ten bytes leave as 4, 4 and 2.
    const std::size_t piece =
        chunk_ == 0 ? bytes.size() - done : std::min(chunk_, bytes.size() - done);
    if (!waitFor(fd_, POLLOUT)) return false;
    const ssize_t sent = send(fd_, bytes.data() + done, piece, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<std::size_t>(sent);
    if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
  }
  return true;
}

// With flushAtEnd false, the server's last output stays in out_, so a script can send it together
// with later data or change it first.
bool TlsPeer::handshake(bool flushAtEnd) {
  for (;;) {
    const int result = SSL_do_handshake(ssl_);
    if (result == 1) return !flushAtEnd || flush();
    const int error = SSL_get_error(ssl_, result);
    // Runs on failure too, so that an alert explaining it still reaches the client.
    flush();
    if (error != SSL_ERROR_WANT_READ || !fill()) {
      ERR_clear_error();
      return false;
    }
  }
}

// Gives back fewer than size bytes when the client closes, fails or stays silent too long; it
// never asks for more than is missing, so later data waits for the next call.
std::string TlsPeer::read(std::size_t size) {
  std::string text;
  char buffer[16384];
  while (text.size() < size) {
    const int got =
        SSL_read(ssl_, buffer, static_cast<int>(std::min(sizeof buffer, size - text.size())));
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    const int error = SSL_get_error(ssl_, got);
    flush();
    if (error != SSL_ERROR_WANT_READ || !fill()) break;
  }
  flush();
  ERR_clear_error();
  return text;
}

bool TlsPeer::write(const std::string& text, bool flushNow) {
  if (SSL_write(ssl_, text.data(), static_cast<int>(text.size())) !=
      static_cast<int>(text.size())) {
    return false;
  }
  return !flushNow || flush();
}

bool TlsPeer::renegotiate(const std::string& dataFirst) {
  if (SSL_renegotiate(ssl_) != 1) return false;
  // Only writes the request for a new handshake; the client's answer is processed by the peeks
  // below. Flushing it before dataFirst puts the request on the wire first.
  SSL_do_handshake(ssl_);
  flush();
  if (!dataFirst.empty() && !write(dataFirst)) return false;
  char byte;
  while (SSL_renegotiate_pending(ssl_)) {
    // A peek, so that data the client sends once the handshake is over stays
    // for read; data before that is an error.
    const int got = SSL_peek(ssl_, &byte, 1);
    const int error = SSL_get_error(ssl_, got);
    flush();
    if (got <= 0 && error != SSL_ERROR_WANT_READ) return false;
    // Checked again because the peek may just have finished the handshake; filling then would wait
    // for bytes the client has no reason to send.
    if (SSL_renegotiate_pending(ssl_) && (got > 0 || !fill())) return false;
  }
  return flush();
}

// Only schedules the update. The message goes out with a later operation, such as a write, and its
// flush.
void TlsPeer::keyUpdate() { SSL_key_update(ssl_, SSL_KEY_UPDATE_REQUESTED); }

// Does not wait for the client's answer; closeNotifyReceived does that.
bool TlsPeer::closeNotify() {
  SSL_shutdown(ssl_);
  return flush();
}

bool TlsPeer::closeNotifyReceived() {
  char buffer[1024];
  for (;;) {
    const int got = SSL_read(ssl_, buffer, sizeof buffer);
    // Application data still on its way is dropped.
    if (got > 0) continue;
    const int error = SSL_get_error(ssl_, got);
    if (error == SSL_ERROR_ZERO_RETURN) return true;
    flush();
    if (error != SSL_ERROR_WANT_READ || !fill()) return false;
  }
}

std::string TlsPeer::clientSubject() const {
  X509* cert = SSL_get1_peer_certificate(ssl_);
  if (cert == nullptr) return {};
  char text[512];
  X509_NAME_oneline(X509_get_subject_name(cert), text, sizeof text);
  X509_free(cert);
  return text;
}

TlsTestServer::TlsTestServer(const Options& options, Script script)
    : ctx_(makeContext(options)),
      listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
      port_(0),
      script_(std::move(script)) {
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("test server: cannot listen");
  }
  // Binding to port 0 let the system choose, and getsockname has read back its choice.
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

// The thread uses the listener and the context, so it must end before they go. Without any client
// this takes up to kWaitMs.
TlsTestServer::~TlsTestServer() {
  join();
  close(listener_);
  SSL_CTX_free(ctx_);
}

void TlsTestServer::join() {
  if (thread_.joinable()) thread_.join();
}

void TlsTestServer::serve() {
  if (!waitFor(listener_, POLLIN)) return;
  const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  const int on = 1;
  // Without this, small pieces sent by trickle could be merged while waiting for acknowledgements.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  TlsPeer peer(ctx_, fd);
  script_(peer);
  // OpenSSL's error queue belongs to the thread, so it is emptied here, on the thread that ran the
  // script.
  ERR_clear_error();
}

int connectLoopback(int port, int timeoutMs) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const sockaddr_in address = loopback(port);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  // 1500 ms becomes 1 s and 500000 µs.
  const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  const bool bound = fd >= 0 &&
                     bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  // Closing the socket gives the port back, so nothing listens on it when the caller gets the
  // number; -1 means that no port was found.
  if (fd >= 0) close(fd);
  return bound ? ntohs(address.sin_port) : -1;
}

}  // namespace securitytest
