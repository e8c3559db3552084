#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace securitytest {

// The server side of one TLS connection, run over memory buffers so that a
// test decides when and how its bytes reach the socket: all at once, a few at
// a time, or altered on the way. Every wait is bounded (five seconds).
class TlsPeer {
 public:
  TlsPeer(SSL_CTX* ctx, int fd);
  ~TlsPeer();
  TlsPeer(const TlsPeer&) = delete;
  TlsPeer& operator=(const TlsPeer&) = delete;

  // Later flushes send `chunk` bytes per send (0: all) with a pause between.
  void trickle(std::size_t chunk, std::chrono::microseconds pause) {
    chunk_ = chunk;
    pause_ = pause;
  }
  bool handshake(bool flushAtEnd = true);
  bool flush();
  std::string read(std::size_t size);
  bool write(const std::string& text, bool flushNow = true);
  // TLS 1.2: a new handshake asked for by the server, which sends dataFirst
  // (when there is any) right after its request, before the client's hello.
  bool renegotiate(const std::string& dataFirst = {});
  void keyUpdate();            // TLS 1.3: new keys, asking the client for the same
  bool closeNotify();          // sends the server's close-notify
  bool closeNotifyReceived();  // reads until the client's close-notify (or failure)
  std::string takeOutput();    // the encrypted bytes not sent yet
  bool sendRaw(const std::string& bytes);
  std::string clientSubject() const;  // empty without a client certificate
  int version() const { return SSL_version(ssl_); }
  int fd() const { return fd_; }

 private:
  bool fill();

  SSL* ssl_;
  BIO* in_;
  BIO* out_;
  int fd_;
  std::size_t chunk_ = 0;
  std::chrono::microseconds pause_{0};
};

// A TLS server on 127.0.0.1 with a free port, accepting one connection and
// running a script on it in its own thread.
class TlsTestServer {
 public:
  struct Options {
    std::string certPem;
    std::string keyPem;
    int minVersion = TLS1_2_VERSION;
    int maxVersion = TLS1_3_VERSION;
    std::string clientCaPem;  // set: a client certificate from this authority is required
    bool legacy = false;      // lowest security level, for old protocol versions
  };
  using Script = std::function<void(TlsPeer&)>;

  TlsTestServer(const Options& options, Script script);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  int port() const { return port_; }
  void join();  // waits for the script to end

 private:
  void serve();

  SSL_CTX* ctx_;
  int listener_;
  int port_;
  Script script_;
  std::thread thread_;
};

// A client socket connected to 127.0.0.1:port, close-on-exec, with receive
// and send time-outs of `timeoutMs` so that no test blocks for ever; -1 when
// the connection fails.
int connectLoopback(int port, int timeoutMs = 5000);

// A port that was free a moment ago.
int freePort();

}  // namespace securitytest
