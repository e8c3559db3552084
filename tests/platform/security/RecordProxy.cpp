#include "tests/platform/security/RecordProxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/platform/security/TlsTestServer.h"
#include "tests/support/Loopback.h"

namespace securitytest {

namespace {

constexpr int kWaitMs = 5000;
constexpr std::size_t kRecordHeader = 5;
constexpr int kChangeCipherSpec = 20;
constexpr int kHandshake = 22;
constexpr int kApplicationData = 23;

bool sendAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<std::size_t>(sent);
  }
  return true;
}

int recordType(const std::string& record) { return static_cast<std::uint8_t>(record[0]); }

// Takes the first whole record off `stream`; empty while it is not complete.
std::string takeRecord(std::string& stream) {
  if (stream.size() < kRecordHeader) return {};
  const std::size_t size = kRecordHeader + (std::size_t{static_cast<std::uint8_t>(stream[3])} << 8 |
                                            static_cast<std::uint8_t>(stream[4]));
  if (stream.size() < size) return {};
  std::string record = stream.substr(0, size);
  stream.erase(0, size);
  return record;
}

// One relayed connection. Until the server's request, and again once the
// record behind it is through, everything passes at once.
class Session {
 public:
  Session(int client, int server, RecordProxy::Arrival arrival, std::atomic<bool>& arranged)
      : client_(client), server_(server), arrival_(arrival), arranged_(arranged) {}

  // Moves bytes until a side closes or nothing comes within the wait.
  void run() {
    for (;;) {
      pollfd fds[2] = {{client_, POLLIN, 0}, {server_, POLLIN, 0}};
      if (poll(fds, 2, kWaitMs) <= 0) return;
      if (fds[0].revents != 0 && !fromClient()) return;
      if (fds[1].revents != 0 && !fromServer()) return;
    }
  }

 private:
  enum class Stage { Handshake, RequestHeld, AwaitingHello, Open };

  static bool receive(int fd, std::string& into) {
    char buffer[16384];
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  bool fromClient() {
    std::string bytes;
    if (!receive(client_, bytes)) return false;
    if (stage_ != Stage::AwaitingHello) return sendAll(server_, bytes);
    hello_ += bytes;
    return release();
  }

  bool fromServer() {
    if (!receive(server_, stream_)) return false;
    std::string forward;
    for (std::string record = takeRecord(stream_); !record.empty(); record = takeRecord(stream_)) {
      route(record, forward);
    }
    return sendAll(client_, forward) && release();
  }

  void route(const std::string& record, std::string& forward) {
    switch (stage_) {
      case Stage::Handshake:
        if (!isRequest(record)) break;
        if (arrival_ == RecordProxy::Arrival::AfterTheHello) {
          stage_ = Stage::AwaitingHello;
          break;
        }
        stage_ = Stage::RequestHeld;
        held_ = record;
        return;
      case Stage::RequestHeld:
        arranged_ = recordType(record) == kApplicationData;
        forward += held_;
        held_.clear();
        stage_ = Stage::Open;
        break;
      case Stage::AwaitingHello:
        held_ += record;
        return;
      case Stage::Open:
        break;
    }
    forward += record;
  }

  bool isRequest(const std::string& record) {
    if (recordType(record) == kChangeCipherSpec) changed_ = true;
    return changed_ && recordType(record) == kHandshake && ++handshakesAfterChange_ == 2;
  }

  // After the request: the record behind it goes to the client once the
  // client's hello is here, and only then does the hello go to the server.
  bool release() {
    if (stage_ != Stage::AwaitingHello || held_.empty() || hello_.empty()) return true;
    arranged_ = recordType(held_) == kApplicationData;
    stage_ = Stage::Open;
    return sendAll(client_, held_) && sendAll(server_, hello_);
  }

  int client_;
  int server_;
  RecordProxy::Arrival arrival_;
  Stage stage_ = Stage::Handshake;
  bool changed_ = false;
  int handshakesAfterChange_ = 0;
  std::atomic<bool>& arranged_;
  std::string stream_;  // from the server, not yet a whole record
  std::string held_;    // whole records of the server held back
  std::string hello_;   // the client's bytes held back
};

}  // namespace

RecordProxy::RecordProxy(int serverPort, Arrival arrival)
    : serverPort_(serverPort), arrival_(arrival) {
  listener_ = testsupport::listenOnLoopback(port_, 1);
  if (listener_ < 0) throw std::runtime_error("record proxy: cannot listen");
  thread_ = std::thread([this] { relay(); });
}

RecordProxy::~RecordProxy() {
  thread_.join();
  close(listener_);
}

void RecordProxy::relay() {
  pollfd entry{listener_, POLLIN, 0};
  if (poll(&entry, 1, kWaitMs) != 1) return;
  const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  const int server = client >= 0 ? connectLoopback(serverPort_) : -1;
  if (server >= 0) {
    Session(client, server, arrival_, arranged_).run();
  }
  if (server >= 0) close(server);
  if (client >= 0) close(client);
}

}  // namespace securitytest
