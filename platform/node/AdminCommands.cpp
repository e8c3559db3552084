/*
 * Builds the XML replies to the administrative commands from the node's state, its configuration
 * and the two stores. The cluster reply also connects to the configured peers, one after another,
 * and waits for their greeting, so its duration grows with the number of peers that don't answer.
 * Setting the node status is the one command here that changes anything, and the other replies
 * show the new state from then on.
 */
#include "platform/node/AdminCommands.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/node/ReplyWriter.h"
#include "platform/node/Socket.h"

namespace node {
namespace {

// Limits a single wait, not a whole probe, which waits once for the connection and again before
// each read.
constexpr int PROBE_MILLISECONDS = 300;

// True means that poll() reported something, which may also be an error or a hang-up, so callers
// still have to check the socket. A wait interrupted by a signal starts again with the full time.
bool waitFor(int fd, short events) {
  pollfd waiter{fd, events, 0};
  int ready;
  do {
    ready = ::poll(&waiter, 1, PROBE_MILLISECONDS);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Multiplies a page count from sysconf() by the page size; a count the system can't give is
// reported as 0 bytes.
std::string memoryBytes(int pages) {
  long count = ::sysconf(pages);
  long size = ::sysconf(_SC_PAGESIZE);
  return std::to_string(static_cast<unsigned long long>(count < 0 ? 0 : count) *
                        static_cast<unsigned long long>(size));
}

}  // namespace

// Adds the revisions of both stores, so a commit to either one raises the id: revisions 7 and 5
// give "0_1_12".
std::string AdminCommands::currentTransaction() const {
  return "0_1_" +
         std::to_string(docs_.reader().get_revision() + mappings_.index().reader().get_revision());
}

std::string AdminCommands::ping() const {
  ReplyWriter reply;
  reply.empty("ping", {{"node", nodeName_}});
  return reply.finish();
}

std::string AdminCommands::status() const {
  Xapian::Database db = docs_.reader();
  const std::string count = std::to_string(db.get_doccount());
  const auto uptime = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::steady_clock::now() - state_.started);
  // Selects the overloads that report errors instead of throwing; a path that can't be found then
  // shows as empty text and the reply is still sent.
  std::error_code ignored;
  ReplyWriter reply;
  reply.open("status");
  reply.element("installDirectory",
                std::filesystem::canonical("/proc/self/exe", ignored).parent_path().string());
  reply.element("currentDirectory", std::filesystem::current_path(ignored).string());
  reply.element("indexDirectory", config_.dataDir + "/index");
  reply.element("num_total_documents", count);
  reply.element("num_live_documents", count);
  reply.element("num_dead_documents", "0");
  reply.element("pid", std::to_string(::getpid()));
  reply.element("read_only", state_.acceptsChanges() ? "0" : "1");
  reply.element("version", "search-node 1.0");
  reply.element("connections", std::to_string(state_.connections.load()));
  reply.element("uptime", std::to_string(uptime.count()));
  reply.empty("health-info", {{"docsetsize", count},
                              {"total_physical", memoryBytes(_SC_PHYS_PAGES)},
                              {"available_physical", memoryBytes(_SC_AVPHYS_PAGES)}});
  reply.empty("cluster-info", {{"name", nodeName_},
                               {"partition-id", "0"},
                               {"node-status", NodeState::name(state_.state())}});
  reply.close("status");
  return reply.finish();
}

// Connects over IPv4 to the first address found, then reads the greeting. A failure at any step,
// from the name lookup to a closed connection, just means that the peer doesn't answer.
bool AdminCommands::peerAnswers(const Peer& peer) const {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(peer.host.c_str(), std::to_string(peer.port).c_str(), &hints, &found) != 0)
    return false;
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
  // Non-blocking, so that connect() returns at once and the time limit is kept by waitFor().
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.valid()) return false;
  if (::connect(socket.get(), found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS)
    return false;
  if (!waitFor(socket.get(), POLLOUT)) return false;
  // A socket also becomes writable when the connection attempt has failed; SO_ERROR tells the two
  // cases apart.
  int problem = 0;
  socklen_t length = sizeof problem;
  if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &problem, &length) != 0 || problem != 0)
    return false;
  std::string line;
  char block[256];
  // The greeting may arrive in several parts. Reading stops at the first newline or once 256 bytes
  // are there, so a peer that never ends its line can't make the string grow without limit.
  while (line.find('\n') == std::string::npos && line.size() < sizeof block) {
    if (!waitFor(socket.get(), POLLIN)) return false;
    ssize_t got = ::recv(socket.get(), block, sizeof block, 0);
    if (got <= 0) return false;
    line.append(block, static_cast<std::size_t>(got));
  }
  // Only the start of the line has to match; whatever follows the acknowledgement word is ignored.
  return line.compare(0, config_.ackWord.size(), config_.ackWord) == 0;
}

std::string AdminCommands::clusterStatus() const {
  const std::string tid = currentTransaction();
  std::vector<std::pair<Peer, bool>> nodes;
  // This node counts by its own state and needs no probe.
  int running = state_.answersQueries() ? 1 : 0;
  for (const Peer& peer : config_.peers) {
    bool answers = peerAnswers(peer);
    running += answers ? 1 : 0;
    nodes.emplace_back(peer, answers);
  }
  // The extra one is this node. With two peers, of which one answers, and this node answering
  // queries, 2 of 3 run and the cluster is "impaired".
  const int total = static_cast<int>(nodes.size()) + 1;
  const char* clusterState = running == total ? "complete"
                             : running > 0    ? "impaired"
                                              : "unavailable";
  // If statvfs() fails, both figures stay 0. Otherwise blocks become kilobytes: 1000 blocks of
  // 4096 bytes give 4000.
  struct statvfs disk{};
  unsigned long long freeKb = 0, usedKb = 0;
  if (::statvfs(config_.dataDir.c_str(), &disk) == 0) {
    freeKb = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize / 1024;
    usedKb = static_cast<unsigned long long>(disk.f_blocks - disk.f_bfree) * disk.f_frsize / 1024;
  }
  // Caps the figure at INT_MAX, so larger disks show 2147483647 and the value still fits a signed
  // 32-bit integer.
  auto kilobytes = [](unsigned long long value) {
    return std::to_string(std::min<unsigned long long>(value, INT_MAX));
  };

  ReplyWriter reply;
  reply.open("cluster-status", {{"query-state", clusterState},
                                {"index-state", clusterState},
                                {"lexicon-tid", tid},
                                {"docset-tid", tid},
                                {"latest-checkpoint-tid", "0_1_0"},
                                {"cluster-home", config_.dataDir}});
  reply.open("partition", {{"query-state", clusterState}, {"index-state", clusterState}});
  // Takes what follows the last colon of the node name; without a colon, rfind() gives npos,
  // adding 1 wraps to 0, and the whole name is used.
  const std::string ownPort = nodeName_.substr(nodeName_.rfind(':') + 1);
  reply.empty("node", {{"host", "127.0.0.1"},
                       {"name", nodeName_},
                       {"port", ownPort},
                       {"state", NodeState::name(state_.state())},
                       {"lexicon-tid", tid},
                       {"docset-tid", tid}});
  // Peers are listed with this node's transaction id; the probe doesn't ask them for theirs.
  for (const auto& [peer, answers] : nodes)
    reply.empty("node", {{"host", peer.host},
                         {"name", peer.host + ":" + std::to_string(peer.port)},
                         {"port", std::to_string(peer.port)},
                         {"state", answers ? "run" : "offline"},
                         {"lexicon-tid", tid},
                         {"docset-tid", tid}});
  reply.close("partition");
  reply.element("kbytes_used", kilobytes(usedKb));
  reply.element("kbytes_free", kilobytes(freeKb));
  reply.close("cluster-status");
  return reply.finish();
}

// Only the first word of the arguments counts. An unknown name changes nothing, and the reply then
// carries the state still in force; a leading blank makes the name empty.
std::string AdminCommands::setNodeStatus(const std::string& arguments) {
  std::string stateName = arguments.substr(0, arguments.find(' '));
  int state = NodeState::fromName(stateName);
  ReplyWriter reply;
  if (state < 0) {
    reply.empty("admin", {{"success", "false"},
                          {"error-message", "unknown node state " + stateName},
                          {"state", NodeState::name(state_.state())}});
  } else {
    state_.setState(state);
    reply.empty("admin", {{"success", "true"}, {"state", NodeState::name(state)}});
  }
  return reply.finish();
}

// Confirms without touching either store.
std::string AdminCommands::purge() const {
  ReplyWriter reply;
  reply.empty("admin", {{"success", "true"}});
  return reply.finish();
}

}  // namespace node
