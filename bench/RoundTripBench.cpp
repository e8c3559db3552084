// A term query with an empty reply, sent many times to one loopback node:
// once through the request sender (handshake, key, command, reply parsed) and
// once as the same bytes over bare sockets, and compares the times.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "capi/core/connection/CQXRequestSender.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/connection/CQXStringReader.h"
#include "capi/core/response/CQXResponseParser.h"
#include "capi/query/CQXTermQuery.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/Loopback.h"

namespace {

constexpr int kRequests = 1000;
constexpr int kRounds = 10;
constexpr const char* kWord = "BASALT";
constexpr const char* kKey = "bench-k1";
// Starts with the same word as kWord, which main gives to the handshake settings; change the two
// together.
constexpr std::string_view kGreeting = "BASALT ready\n";
// The bare-socket side compares what it receives with this text byte for byte.
constexpr std::string_view kReply = "<queryResponse matches=\"0\" last=\"0\"></queryResponse>";

// The node: greets, reads the request up to its line feed, answers and
// closes, one connection after another, until told to stop.
class LoopbackNode {
 public:
  // The listener, its port and the stop descriptor are ready before the thread starts, so serve
  // finds them set and a client can connect as soon as the constructor returns.
  LoopbackNode() {
    listener = testsupport::listenOnLoopback(port, 128);
    stop = ::eventfd(0, EFD_CLOEXEC);
    if (listener < 0 || stop < 0) throw std::runtime_error("cannot listen");
    thread = std::thread([this] { serve(); });
  }
  ~LoopbackNode() {
    // An eventfd takes writes of eight bytes. The write makes stop readable and wakes the poll;
    // the join comes before the descriptors are closed, so the thread never polls a closed one.
    std::uint64_t one = 1;
    (void)!::write(stop, &one, sizeof one);
    thread.join();
    ::close(listener);
    ::close(stop);
  }
  int port = 0;

 private:
  void serve() {
    for (;;) {
      // Waits for a client or the stop signal without a timeout. A thread blocked in accept alone
      // would not notice the destructor's write.
      pollfd waits[2] = {{listener, POLLIN, 0}, {stop, POLLIN, 0}};
      // A signal can interrupt poll, so a failure leads to another try.
      if (::poll(waits, 2, -1) < 0) continue;
      // Stop is looked at before the listener, so a client still waiting at that moment gets no
      // answer.
      if (waits[1].revents != 0) return;
      int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (socket < 0) continue;
      answer(socket);
      ::close(socket);
    }
  }
  // MSG_NOSIGNAL turns a send to a client that has gone into an error return, where SIGPIPE would
  // end the whole process.
  static void answer(int socket) {
    ::send(socket, kGreeting.data(), kGreeting.size(), MSG_NOSIGNAL);
    char piece[4096];
    for (;;) {
      ssize_t count = ::recv(socket, piece, sizeof piece, 0);
      if (count <= 0) return;
      // TCP may split the request, so reading goes on until a piece contains the line feed. A
      // client that closes earlier gets no reply.
      if (std::find(piece, piece + count, '\n') != piece + count) break;
    }
    ::send(socket, kReply.data(), kReply.size(), MSG_NOSIGNAL);
  }

  int listener = -1;
  int stop = -1;
  std::thread thread;
};

double seconds(std::chrono::steady_clock::duration spent) {
  return std::chrono::duration<double>(spent).count();
}

double throughSender(int port, const BRSearchUtil::String& command) {
  IQXConnectionFactory* factory = CQXSingleHostConFactory::getFactory("127.0.0.1", port);
  // Factory and connection object are obtained once, before the clock starts. The node closes its
  // socket after each answer, so every send still needs a new TCP connection, as on the
  // bare-socket side.
  auto connection = factory->getConnection();
  // The sender needs the implementation interface; a connection of another type makes this cast
  // throw std::bad_cast.
  auto& impl = dynamic_cast<IQXConnectionImpl&>(*connection);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests; ++i) {
    CQXStringReader writer(command);
    CQXResponseParser parser;
    CQXRequestSender sender(&impl, &writer, &parser);
    sender.send();
  }
  return seconds(std::chrono::steady_clock::now() - start);
}

// The yardstick: connect, read the greeting line, send the key and command
// in one piece, read the reply to its end.
double overBareSockets(int port, const std::string& request) {
  std::string reply;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests; ++i) {
    const int fd = testsupport::connectToLoopback(port);
    if (fd < 0) throw std::runtime_error("cannot connect");
    char piece[1024];
    std::string greeting;
    // The greeting may arrive in several pieces, so they are collected until its line feed is
    // there.
    while (greeting.find('\n') == std::string::npos) {
      ssize_t count = ::recv(fd, piece, sizeof piece, 0);
      if (count <= 0) throw std::runtime_error("no greeting");
      greeting.append(piece, static_cast<std::size_t>(count));
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    reply.clear();
    // The reply's end is the node's close, at which recv returns 0. An error ends the loop as
    // well, and the comparison below then catches a reply that was cut short.
    for (ssize_t count; (count = ::recv(fd, piece, sizeof piece, 0)) > 0;) {
      reply.append(piece, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (reply != kReply) throw std::runtime_error("wrong reply");
  }
  return seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main() {
  // Word and key are set before the first request, because the sender's handshake depends on them.
  BRSearchUtil::HandshakeSettings::setAcknowledgementWord(kWord);
  BRSearchUtil::HandshakeSettings::setRequestKey(kKey);
  CQXTermQuery query("title", "basalt", CQXTokenizerConfig::DEFAULT_LANGUAGE);
  BRSearchUtil::String command = query.getQueryString() + " RESULTS 10";
  // The line feed is essential: the node answers only after it, so without it node and client
  // would wait for each other.
  const std::string request =
      std::string("KEY ") + kKey + " " + static_cast<const char*>(command) + "\n";

  // Lives until main returns, when its destructor stops and joins the serving thread.
  LoopbackNode node;
  double ours = 1e9;
  double theirs = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    ours = std::min(ours, throughSender(node.port, command));
    theirs = std::min(theirs, overBareSockets(node.port, request));
  }
  std::printf("request sender:  %.3f s for %d requests  (%.1f us each)\n", ours, kRequests,
              ours / kRequests * 1e6);
  std::printf("bare sockets:    %.3f s for %d requests  (%.1f us each)\n", theirs, kRequests,
              theirs / kRequests * 1e6);
  std::printf("round-trip %.2f\n", ours / theirs);
  return 0;
}
