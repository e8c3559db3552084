// Three node processes on loopback read one nodes file, connect to each
// other, exchange heartbeats and pings, see one of them die and re-read a
// changed file. Each node is a forked child driven over a pair of pipes; the
// listening side (greeting and answering connect requests) is this test's.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/BRSocket.h"
#include "searchutil/cluster/BRSocketMgr.h"
#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/cluster/MessagePayload.h"
#include "searchutil/io/AcceptedConnection.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/Loopback.h"
#include "tests/support/TempDir.h"

namespace BRSearchUtil {
namespace {

// Registered with HandshakeSettings in run() and sent as the first word of the greeting in
// acceptLoop(), so both must use this one constant.
constexpr const char* kAckWord = "BASALT";
constexpr uint32_t kConnectAnswer = 3;

// ---- the node side, run in a child -----------------------------------------

class Node {
 public:
  // Takes the read end of the command pipe and the write end of the report pipe. Neither is closed
  // here; they last until the child exits.
  Node(std::string name, int commands, int reports)
      : name_(std::move(name)), commands_(commands), reports_(reports) {}

  // Returns the child's exit status: 0 after an orderly stop, 1 if no listener could be opened.
  // The port is reported before any command is read, because the parent cannot write a nodes file
  // without it.
  int run() {
    HandshakeSettings::setAcknowledgementWord(kAckWord);
    ClusterMonitor::setMachineAddress(INADDR_LOOPBACK);
    ClusterMonitor::setHeartbeatInterval(0.2);
    if (!listenOnLoopback()) return 1;
    report("port " + std::to_string(port_));
    // Both threads start after listener_, port_ and name_ have their values, which is why these
    // members need no lock.
    std::thread acceptor([this] { acceptLoop(); });
    std::thread responder([this] { answerConnectRequests(); });
    std::string line;
    while (readCommand(line) && handle(line)) {
    }
    // The threads are joined before the listener is closed, since acceptLoop() still polls it and
    // a closed descriptor number could be reused. The monitor is shut down once the responder has
    // stopped using the message manager.
    stop_ = true;
    acceptor.join();
    responder.join();
    ClusterMonitor::instance()->shutdown();
    ::close(listener_);
    return 0;
  }

 private:
  bool listenOnLoopback() {
    int port = 0;
    listener_ = testsupport::listenOnLoopback(port);
    port_ = static_cast<uint16_t>(port);
    return listener_ >= 0;
  }

  // Greets each connection, reads the first line of its first message as a
  // node's listener does, and hands the connection to the socket manager.
  void acceptLoop() {
    while (!stop_) {
      // The 50 ms limit lets the loop look at stop_ regularly; a plain blocking accept could keep
      // run() waiting in join for ever.
      pollfd entry{listener_, POLLIN, 0};
      if (::poll(&entry, 1, 50) <= 0) continue;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string greeting = std::string(kAckWord) + " node ready\n";
      ::send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL);
      AcceptedConnection connection(fd, "127.0.0.1");
      connection.stream.setTimeout(5e6F);
      // One byte more than a message's first line, for the terminating zero.
      char line[BRMsg::FIRST_LINE_LENGTH + 1] = {};
      if (connection.stream.gets(line, sizeof line) == OK && std::strlen(line) > 0) {
        // Drops the last character, where the line feed that ends the first line stands. The
        // length check above keeps the index from going below zero.
        line[std::strlen(line) - 1] = '\0';
        connection.note = line;
        // With any result but NOT_TAKEN the connection is no longer this loop's to close.
        // Otherwise, or when no line could be read, it is closed below.
        if (BRSocket::createIncomingSocket(connection) != BRSocket::Incoming::NOT_TAKEN) continue;
      }
      connection.stream.close();
    }
  }

  void answerConnectRequests() {
    while (!stop_) {
      std::unique_ptr<BRMsg> request;
      // Asks with a wait of 0 and sleeps between attempts, so that stop_ is noticed within about
      // 20 ms when the queue has no request.
      if (BRMessageMgr::instance()->dequeue(BRMsg::MSG_CONNECT_REQUEST, request, 0) != OK) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      std::unique_ptr<BRMsg> answer = request->createReply(kConnectAnswer);
      String payload;
      // The answer carries this node's name in the form that writeString gives it.
      writeString(payload, name_.c_str());
      answer->setPayload(static_cast<const char*>(payload), payload.getLength());
      answer->send(BRMsg::INCOMING_NODE, nullptr, 10);
      answer->setState(BRMsg::MSG_DONE);
    }
  }

  // Reads one byte at a time, so nothing beyond the line feed is consumed and no buffer is needed
  // between calls. End of file or a read error gives false, which ends run() just as an unknown
  // command does.
  bool readCommand(std::string& line) {
    line.clear();
    char c;
    while (::read(commands_, &c, 1) == 1) {
      if (c == '\n') return true;
      line += c;
    }
    return false;
  }

  void report(const std::string& text) {
    std::string line = text + "\n";
    // _exit leaves at once with status 3, without the joins in run().
    if (::write(reports_, line.data(), line.size()) < 0) _exit(3);
  }

  // Linux lists one directory entry per thread under /proc/self/task; the entries that begin with
  // a dot are not threads. The result is 0 if the directory cannot be opened.
  static int threadCount() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/task")) {
      while (dirent* entry = ::readdir(dir)) count += entry->d_name[0] != '.';
      ::closedir(dir);
    }
    return count;
  }

  // Each known verb writes exactly one report line, which ask() on the parent's side relies on to
  // pair questions with answers. An unknown verb writes nothing and returns false; "quit" stops
  // the node this way. The argument ends at the first white space, so paths must not contain any.
  bool handle(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    std::string argument;
    in >> verb >> argument;
    ClusterMonitor* monitor = ClusterMonitor::instance();
    if (verb == "read") {
      ErrorCode r = monitor->readClusterNodesFile(argument.c_str(), name_.c_str(), port_);
      monitor->setLocalNodeState(BRNode::NS_RUN, 0);
      // A successful read with the heartbeat thread running is reported as "read 0 1".
      report("read " + std::to_string(r) + " " + std::to_string(monitor->isHeartbeatRunning()));
    } else if (verb == "state") {
      // Answers from the monitor's own table without asking the peer, so the reply shows what
      // heartbeats and failed contacts have taught this node.
      BRNode node;
      bool known = monitor->getNode(argument.c_str(), node) == 0;
      report("state " + argument + " " +
             (known ? std::string(BRNode::nodeStateAsString(node.getHeartbeatState()))
                    : std::string("unknown")));
    } else if (verb == "ping") {
      report("pong " + argument + " " + ping(argument));
    } else if (verb == "reread") {
      ErrorCode r = monitor->ReinitializeFromFile(argument.c_str());
      report("reread " + std::to_string(r) + " nodes " + std::to_string(monitor->getNodeCount()));
    } else if (verb == "threads") {
      report("threads " + std::to_string(threadCount()));
    } else {
      return false;
    }
    return true;
  }

  // Sends to a single receiver, so its answer has index 0. "ok" needs a successful send, a
  // successful receive and an answer of the ping response type; a peer missing from the table
  // gives "unknown" without any traffic.
  std::string ping(const std::string& peer) {
    BRNode node;
    if (ClusterMonitor::instance()->getNode(peer.c_str(), node) != 0) return "unknown";
    std::vector<BRNode> receivers{node};
    BRMsg message(BRMsg::MSG_PING, BRMsg::Version{}, nullptr, 0, nullptr, false);
    std::string result = "failed";
    if (message.send(BRMsg::GIVEN_NODES, &receivers, 5) == OK && message.recv(5) == OK &&
        message.getSocketMessageType(0) == BRMsg::MSG_PING_RESPONSE) {
      result = "ok";
    }
    // Set on success and failure alike, before the message goes out of scope.
    message.setState(BRMsg::MSG_DONE);
    return result;
  }

  std::string name_;
  int commands_;
  int reports_;
  int listener_ = -1;
  uint16_t port_ = 0;
  // Written by the command loop and read by both worker threads, hence atomic.
  std::atomic<bool> stop_{false};
};

// ---- the test side -----------------------------------------------------------

struct Child {
  std::string name;
  // Set back to -1 once the child has been waited for, so that TearDown() does not signal a
  // process id that may have been reused.
  pid_t pid = -1;
  int commands = -1;
  int reports = -1;
  // Bytes already read from the report pipe but not yet returned as a line.
  std::string pending;
  uint16_t port = 0;
};

class ClusterProcessTest : public ::testing::Test {
 protected:
  // Also runs when an assertion ends the test early, so no child outlives it. The check for a
  // positive pid matters: kill with -1 would signal every process the user may signal.
  void TearDown() override {
    for (Child& c : children_) {
      if (c.pid > 0) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, nullptr, 0);
      }
      ::close(c.commands);
      ::close(c.reports);
    }
  }

  // Starts a node and returns once its port is known. The reference points into children_, so it
  // holds only as long as the vector does not reallocate.
  Child& spawn(const std::string& name) {
    int down[2];
    int up[2];
    EXPECT_EQ(::pipe2(down, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(up, O_CLOEXEC), 0);
    // A separate process gives each node its own singletons, such as ClusterMonitor and
    // BRMessageMgr. The child leaves through _exit so that it never returns into the test runner.
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(down[1]);
      ::close(up[0]);
      Node node(name, down[0], up[1]);
      _exit(node.run());
    }
    ::close(down[0]);
    ::close(up[1]);
    children_.push_back(Child{name, pid, down[1], up[0], "", 0});
    Child& child = children_.back();
    std::string line = expectReport(child, "port");
    // Skips the five characters of "port ", so "port 40123" gives 40123.
    child.port = static_cast<uint16_t>(std::stoi(line.substr(5)));
    return child;
  }

  static void send(Child& c, const std::string& command) {
    std::string line = command + "\n";
    ASSERT_EQ(::write(c.commands, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }

  // The next report line of a child, within a few seconds.
  static std::string nextReport(Child& c, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      // Looks at the kept bytes first, because one read can bring several lines or only part of
      // one. "timeout" and "closed" come back as ordinary text, so a failed comparison shows what
      // happened.
      size_t end = c.pending.find('\n');
      if (end != std::string::npos) {
        std::string line = c.pending.substr(0, end);
        c.pending.erase(0, end + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return "timeout";
      pollfd entry{c.reports, POLLIN, 0};
      // A timeout or an interrupted poll goes back to the deadline check above, which decides
      // whether to wait on.
      if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[256];
      ssize_t n = ::read(c.reports, buffer, sizeof buffer);
      // Reading gives 0 once the child is gone; that works because spawn() closed the parent's
      // copy of the write end.
      if (n <= 0) return "closed";
      c.pending.append(buffer, static_cast<size_t>(n));
    }
  }

  // Only the start of the line is compared, as the rest varies. The line is returned even when the
  // check fails.
  static std::string expectReport(Child& c, const std::string& prefix) {
    std::string line = nextReport(c);
    EXPECT_EQ(line.compare(0, prefix.size(), prefix), 0) << c.name << ": " << line;
    return line;
  }

  static std::string ask(Child& c, const std::string& command) {
    send(c, command);
    return nextReport(c);
  }

  // Asks until the answer is the expected one or the deadline passes.
  static bool eventually(Child& c, const std::string& command, const std::string& expected,
                         double seconds = 15) {
    // The deadline is checked between questions, so a question already under way can run past it
    // by the time nextReport() allows.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (ask(c, command) == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The nodes must have been spawned already, as their ports go into the file. Partitions
  // alternate 0, 1, 0, so both the three-node and the two-node file cover partitions 0 and 1.
  std::string writeNodesFile(const std::string& file, const std::vector<Child*>& nodes) {
    std::string text = "# test cluster\n";
    int partition = 0;
    for (Child* c : nodes) {
      text += c->name + " 127.0.0.1 " + std::to_string(c->port) + " " +
              std::to_string(partition++ % 2) + "\n";
    }
    return dir_.write(file, text);
  }

  testsupport::TempDir dir_;
  std::vector<Child> children_;
};

TEST_F(ClusterProcessTest, NodesExchangeHeartbeatsPingsSeeADeathAndReread) {
  // Room for all three children up front keeps a and b valid while later spawns add to the vector;
  // a further spawn needs a larger number here.
  children_.reserve(3);
  Child& a = spawn("alpha");
  Child& b = spawn("bravo");
  Child& c = spawn("charlie");
  std::string path = writeNodesFile("cluster.nodes", {&a, &b, &c});
  for (Child* node : {&a, &b, &c}) {
    send(*node, "read " + path);
    EXPECT_EQ(nextReport(*node), "read 0 1") << node->name;
  }

  // Heartbeats carry each node's state to the others.
  for (Child* node : {&a, &b, &c}) {
    for (const char* peer : {"alpha", "bravo", "charlie"}) {
      if (node->name == peer) continue;
      EXPECT_TRUE(
          eventually(*node, std::string("state ") + peer, std::string("state ") + peer + " run"))
          << node->name << " about " << peer;
    }
  }
  EXPECT_EQ(ask(a, "ping bravo"), "pong bravo ok");
  EXPECT_EQ(ask(c, "ping alpha"), "pong alpha ok");

  // One node dies; the others find out when they cannot reach it.
  ::kill(c.pid, SIGKILL);
  ::waitpid(c.pid, nullptr, 0);
  c.pid = -1;
  EXPECT_TRUE(eventually(a, "state charlie", "state charlie offline"));
  EXPECT_TRUE(eventually(b, "state charlie", "state charlie offline"));
  EXPECT_EQ(ask(a, "ping charlie"), "pong charlie failed");
  EXPECT_EQ(ask(a, "ping bravo"), "pong bravo ok");

  // A changed file is re-read: the node keeps what it knew of bravo and runs
  // one heartbeat thread and one socket thread, as before.
  std::string before = ask(a, "threads");
  path = writeNodesFile("cluster.nodes", {&a, &b});
  EXPECT_EQ(ask(a, "reread " + path), "reread 0 nodes 2");
  EXPECT_EQ(ask(a, "state charlie"), "state charlie unknown");
  EXPECT_EQ(ask(a, "ping bravo"), "pong bravo ok");
  EXPECT_TRUE(eventually(a, "state bravo", "state bravo run"));
  EXPECT_EQ(ask(a, "threads"), before);
  EXPECT_EQ(ask(a, "reread " + path), "reread 0 nodes 2");  // unchanged: nothing happens

  for (Child* node : {&a, &b}) {
    // The child passes through the joins and the monitor's shutdown before exiting, so status 0
    // also shows that its threads ended.
    send(*node, "quit");
    int status = -1;
    ASSERT_EQ(::waitpid(node->pid, &status, 0), node->pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << node->name << " " << status;
    node->pid = -1;
  }
}

}  // namespace
}  // namespace BRSearchUtil
