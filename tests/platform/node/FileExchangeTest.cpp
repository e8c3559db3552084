// The file exchange beside the node, spoken to with the client's request lines.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/platform/node/NodeFixture.h"

namespace {

using namespace nodetest;

// data is declared before node, so the folder exists when the node starts and is removed only
// after the node is gone.
class FileExchangeTest : public ::testing::Test {
 protected:
  // One exchange: greeting, request bytes, and the reply that follows it.
  std::string exchange(const std::string& bytes, std::string* greeting = nullptr) {
    RawSocket socket(node.server->exchangePort());
    // Taking the greeting line first removes it from the socket's buffer, so the final receive
    // returns only the reply.
    std::string first = socket.receive("\n");
    if (greeting != nullptr) *greeting = first;
    socket.send(bytes);
    // Marks the end of the request. A PUT that announces 10 bytes but sends "abc" can then be
    // answered instead of waiting for the rest.
    socket.shutdownWrite();
    return socket.receive();
  }

  testsupport::TempDir data;
  RunningNode node{data.path()};
};

TEST_F(FileExchangeTest, PutsTextAndFilesAndGetsThemBack) {
  std::string greeting;
  // The length covers only "hello"; the newline after it does not end up in the file, as the check
  // below shows.
  EXPECT_EQ(exchange("PUT \"a/b.txt\" 5\nhello\n", &greeting), "0\n0\n");
  EXPECT_EQ(greeting.rfind("qxxd ok", 0), 0u) << greeting;
  EXPECT_EQ(testsupport::readFile(data.file("exchange/a/b.txt")), "hello");

  // The explicit length keeps the leading NUL, at which a C string would end.
  const std::string binary("\0\1\2\n\xff", 5);
  EXPECT_EQ(exchange("PUT \"bin\" 5\n" + binary), "0\n0\n");
  EXPECT_EQ(exchange("GET \"bin\"\n"), "0\n5\n" + binary);
  EXPECT_EQ(exchange("GET \"a/b.txt\"\n"), "0\n5\nhello");
}

TEST_F(FileExchangeTest, StaysInsideItsFolderAndRunsNoCommands) {
  testsupport::TempDir outside;
  const struct {
    std::string request;
    char status;
  } cases[] = {
      {"PUT \"../escape.txt\" 1\nx", '2'},
      {"PUT \"a/../../escape.txt\" 1\nx", '2'},
      {"PUT \"" + outside.file("abs.txt") + "\" 1\nx", '2'},
      {"GET \"../index/iamglass\"\n", '2'},
      {"GET \"missing\"\n", '2'},
      {"PUT \"short\" 10\nabc", '3'},
      {"PUT no-quotes 1\nx", '3'},
      {"rm -rf /\n", '4'},
  };
  for (const auto& entry : cases) {
    std::string reply = exchange(entry.request);
    ASSERT_FALSE(reply.empty()) << entry.request;
    EXPECT_EQ(reply[0], entry.status) << entry.request << " -> " << reply;
  }
  EXPECT_FALSE(std::filesystem::exists(data.file("escape.txt")));
  EXPECT_FALSE(std::filesystem::exists(outside.file("abs.txt")));
}

TEST_F(FileExchangeTest, TellsWhetherAProcessHasEnded) {
  const std::string self = std::to_string(::getpid());
  // The test's own process is certainly alive, so the status is 1.
  EXPECT_EQ(exchange("PNG " + self + "\nPNG " + self + "\n")[0], '1');

  pid_t child = ::fork();
  // _exit ends the child at once, without running the parent's exit handlers or destructors. The
  // wait that follows is needed because an ended child keeps its process id until it is reaped.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string ended = std::to_string(child);
  EXPECT_EQ(exchange("PNG " + ended + "\nPNG " + ended + "\n"), "0\n0\n");
}

}  // namespace
