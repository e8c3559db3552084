#pragma once

#include <atomic>
#include <thread>

namespace securitytest {

// A relay on 127.0.0.1 between one client and a TLS 1.2 server on loopback,
// run in its own thread, that decides how the server's request for a new
// handshake and the record it sends right behind it reach the client. Bytes
// from the client pass as they come; the server's pass as whole records. The
// request is the server's second handshake record after its ChangeCipherSpec
// record (the first is its Finished). The relay ends when either side closes
// or nothing moves for five seconds.
class RecordProxy {
 public:
  enum class Arrival {
    Together,       // the request and the record behind it leave in one send
    AfterTheHello,  // the request alone; the record behind it once the client
                    // has sent its hello, which reaches the server after it
  };

  RecordProxy(int serverPort, Arrival arrival);
  ~RecordProxy();
  RecordProxy(const RecordProxy&) = delete;
  RecordProxy& operator=(const RecordProxy&) = delete;

  int port() const { return port_; }
  // True once the request went as arranged with a data record behind it.
  bool arranged() const { return arranged_; }

 private:
  void relay();

  int listener_ = -1;
  int port_ = 0;
  int serverPort_;
  Arrival arrival_;
  std::atomic<bool> arranged_{false};
  std::thread thread_;
};

}  // namespace securitytest
