/*
 * Exercises the sender's line protocol against scripted nodes. A sender connects and checks the
 * greeting when it is built; each operation then sends a command line, with any content after it,
 * and reads back a status line, a size line and a payload of that size. The scripts hold back the
 * reply until the expected request has arrived, and the tests then compare the received bytes
 * exactly. For downloads they also look at the folder, the permission bits and the links left on
 * disk.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "capi/base/CQXStringWriter.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXQxxSender.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "tests/support/ScriptedNode.h"
#include "tests/support/TempDir.h"

namespace {

using BRSearchUtil::String;
using testsupport::NodeScript;
using testsupport::NodeStep;
using testsupport::ScriptedNode;
using testsupport::TempDir;

constexpr const char* kGreeting = "qxxd ok service ready\n";

// The length is passed along, so text after an embedded zero byte is kept.
std::string str(const String& text) { return std::string(text, text.getLength()); }

std::unique_ptr<IQXConnection> connectionTo(const ScriptedNode& node) {
  auto connection =
      CQXSingleHostConFactory::getFactory(ScriptedNode::host(), node.port())->getConnection();
  connection->setSoTimeout(2000000.0f);
  return connection;
}

// The script for one connection: greet, read up to the given text, then reply. Because the reply
// waits for that text, a request that is cut short never gets its answer.
NodeScript replying(const std::string& until, const std::string& reply) {
  return {NodeStep::send(kGreeting), NodeStep::readUntil(until), NodeStep::send(reply)};
}

// Names that begin with a dot are left out, among them the folder itself and its parent. The order
// is whatever readdir gives, so a caller that expects several names has to sort them.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  while (dirent* item = ::readdir(dir)) {
    if (item->d_name[0] != '.') names.emplace_back(item->d_name);
  }
  ::closedir(dir);
  return names;
}

TEST(QxxSenderTest, GreetingMustBeginTheFirstLine) {
  struct Case {
    NodeScript script;
    const char* failure;  // null: accepted
  };
  // The first row shows that more text may follow "qxxd ok" on the line. The second stops too
  // early, the third has the words in the wrong place, and the last closes without a line, which
  // gives a different message.
  const std::vector<Case> cases = {
      {{NodeStep::send("qxxd ok, more text\n")}, nullptr},
      {{NodeStep::send("qxxd\n")}, "Invalid server acknowledgement"},
      {{NodeStep::send("hello qxxd ok\n")}, "Invalid server acknowledgement"},
      {{NodeStep::close()}, "Error reading qxxd acknowledgement"},
  };
  for (const Case& row : cases) {
    ScriptedNode node(row.script);
    auto connection = connectionTo(node);
    try {
      // Building the sender is the whole test, because the greeting is read in the constructor. An
      // accepted sender ends with this block, before the connection is checked.
      CQXQxxSender sender(connection.get());
      EXPECT_EQ(row.failure, nullptr);
    } catch (const EQXIOException& e) {
      ASSERT_NE(row.failure, nullptr) << e.getMessage();
      EXPECT_STREQ(e.getMessage(), row.failure);
    }
    // A sender that failed to start leaves no socket behind, as one that
    // ended does.
    EXPECT_FALSE(dynamic_cast<IQXConnectionImpl&>(*connection).isConnected());
  }
}

TEST(QxxSenderTest, PutTextAndCommandsSendTheirExactBytes) {
  // One script for each connection: the first sender is a temporary that ends with its statement,
  // so the second one connects anew. The second reply reads as status 3, size 4 and the four bytes
  // of "busy".
  ScriptedNode node({replying("hello\n", "0\n0\n"), replying("\n", "3\n4\nbusy")});
  auto connection = connectionTo(node);
  EXPECT_EQ(CQXQxxSender(connection.get()).putText("hello", "a/b c.txt"), 0);
  String result;
  EXPECT_EQ(CQXQxxSender(connection.get()).sendCommand("RUN \"x\" y", result), 3);
  EXPECT_EQ(str(result), "busy");
  ASSERT_TRUE(node.waitForFinished(2, 5000));
  // The announced size 5 counts "hello" but not the newline sent after it. The quotes inside the
  // command pass through unchanged.
  EXPECT_EQ(node.received(),
            (std::vector<std::string>{"PUT \"a/b c.txt\" 5\nhello\n", "RUN \"x\" y\n"}));
}

// A file goes byte for byte, a byte-order mark included, in as many blocks
// as it needs.
TEST(QxxSenderTest, PutFileSendsEveryByte) {
  TempDir dir;
  // Three full blocks and a partial one of 17 bytes. The differing last byte makes the end of the
  // content recognisable among equal ones.
  std::string big(3 * CQXQxxSender::BLOCK + 17, 'x');
  big.back() = 'z';
  // The literals are split because a hex escape takes in all hex digits that follow, and "a" is
  // one. The second content needs its length of 6 spelled out, since it holds zero bytes at which
  // a plain literal would end.
  const std::vector<std::string> contents = {
      "\xEF\xBB\xBF"
      "abc",
      std::string("\xFF\xFE"
                  "a\0b\0",
                  6),
      big};
  for (const std::string& content : contents) {
    const std::string path = dir.write("local.bin", content);
    // The size in the command line is that of the file in bytes, with the mark at its start
    // counted in.
    const std::string head = "PUT \"r.bin\" " + std::to_string(content.size()) + "\n";
    ScriptedNode node(replying(head + content, "0\n0\n"));
    auto connection = connectionTo(node);
    EXPECT_EQ(CQXQxxSender(connection.get()).putFile(path.c_str(), "r.bin"), 0);
    ASSERT_TRUE(node.waitForFinished(1, 5000));
    EXPECT_EQ(node.received()[0], head + content);
  }
  ScriptedNode node(replying("\n", "0\n0\n"));
  auto connection = connectionTo(node);
  const std::string missing = dir.file("missing");
  try {
    CQXQxxSender(connection.get()).putFile(missing.c_str(), "r.bin");
    ADD_FAILURE() << "no exception";
  } catch (const EQXIOException& e) {
    EXPECT_EQ(std::string(e.getMessage()), "error opening " + missing + " for input");
  }
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  // The file is opened before the command line is sent, so a missing one leaves the node with an
  // empty request.
  EXPECT_EQ(node.received()[0], "");
}

// The local file changes only after status 0 and the whole payload; a
// failed transfer leaves it, and nothing beside it.
TEST(QxxSenderTest, GetFileReplacesTheLocalFileOnlyWhenComplete) {
  struct Case {
    const char* name;
    std::string reply;
    // In a row that must throw, -1 also catches a normal return, because the comparison with the
    // returned status would then fail.
    int status;  // -1: throws
    const char* failure;
    std::string after;
  };
  const std::string payload(2 * CQXQxxSender::BLOCK + 5, 'p');
  // A refusal is a normal return: status 2 comes back and its nine bytes of text do not reach the
  // file. The sizes are checked both ways: 7 bytes of an announced 10 are too few, and 7 where 2
  // were announced are too many. The first payload spans two full blocks and 5 bytes.
  const std::vector<Case> cases = {
      {"complete", "0\n" + std::to_string(payload.size()) + "\n" + payload, 0, nullptr, payload},
      {"refused", "2\n9\nnot found", 2, nullptr, "old"},
      {"cut off", "0\n10\n1234567", -1, "incomplete payload", "old"},
      {"longer than announced", "0\n2\n1234567", -1, "incomplete payload", "old"},
      {"no size", "0\n", -1, "error reading payload size", "old"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::string local = dir.write("local.txt", "old");
    ScriptedNode node(replying("\n", row.reply));
    auto connection = connectionTo(node);
    try {
      EXPECT_EQ(CQXQxxSender(connection.get()).getFile("dir/r.txt", local.c_str()), row.status);
    } catch (const EQXIOException& e) {
      ASSERT_NE(row.failure, nullptr) << e.getMessage();
      EXPECT_STREQ(e.getMessage(), row.failure);
    }
    EXPECT_EQ(testsupport::readFile(local), row.after);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"local.txt"});
    ASSERT_TRUE(node.waitForFinished(1, 5000));
    EXPECT_EQ(node.received()[0], "GET \"dir/r.txt\"\n");
  }
}

// The payload takes the place of the file that the local path names, with
// that file's permission bits: a link stays a link, through a chain of links
// and into another folder, and a cut-off reply leaves the file and the link.
TEST(QxxSenderTest, GetFileKeepsTheTargetsModeAndLinks) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("far").c_str(), 0700), 0);
  // Each row names the path given to the sender, the links to create first, and the file at the
  // end of the chain, whose content and mode are checked afterwards.
  struct Case {
    std::string local;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it names
    std::string file;                                        // what gets the bytes
    mode_t mode;
    std::string reply;
    std::string after;
  };
  // The links cover a relative target, which counts from the folder of the link, and an absolute
  // one. The chain goes from chain.txt to hop and from there into the other folder.
  const std::vector<Case> cases = {
      {"plain.txt", {}, "plain.txt", 0600, "0\n3\nnew", "new"},
      {"link.txt", {{"link.txt", "real.txt"}}, "real.txt", 0640, "0\n3\nnew", "new"},
      {"chain.txt",
       {{"chain.txt", "hop"}, {"hop", dir.file("far/away.txt")}},
       "far/away.txt",
       0604,
       "0\n3\nnew",
       "new"},
      {"cut.txt", {{"cut.txt", "kept.txt"}}, "kept.txt", 0600, "0\n10\nnew", "old"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.local);
    const std::string file = dir.write(row.file, "old");
    // Set explicitly, because the mode a new file gets depends on the process's umask, while chmod
    // does not.
    ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
    for (const auto& [name, target] : row.links) {
      ASSERT_EQ(::symlink(target.c_str(), dir.file(name).c_str()), 0);
    }
    ScriptedNode node(replying("\n", row.reply));
    auto connection = connectionTo(node);
    try {
      CQXQxxSender(connection.get()).getFile("r.txt", dir.file(row.local).c_str());
    } catch (const EQXIOException& e) {
      // Only the row with the cut-off reply expects the old content, so an exception in another
      // row fails here.
      EXPECT_EQ(row.after, "old") << e.getMessage();
    }
    EXPECT_EQ(testsupport::readFile(file), row.after);
    struct stat status{};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission bits together with the set-id and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, row.mode);
    for (const auto& [name, target] : row.links) {
      // readlink does not end its result with a zero byte. The zeroed buffer and the size reduced
      // by one make sure that there is one.
      char named[4096] = {};
      EXPECT_GT(::readlink(dir.file(name).c_str(), named, sizeof(named) - 1), 0) << name;
      EXPECT_EQ(std::string(named), target);
    }
  }
  // The other folder must hold the file alone, so no working file was left next to the real target
  // either.
  EXPECT_EQ(filesIn(dir.file("far")), std::vector<std::string>{"away.txt"});
  std::vector<std::string> names = filesIn(dir.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"chain.txt", "cut.txt", "far", "hop", "kept.txt",
                                             "link.txt", "plain.txt", "real.txt"}));

  // A link that names itself names no file: nothing is opened for it.
  const std::string loop = dir.file("loop.txt");
  ASSERT_EQ(::symlink("loop.txt", loop.c_str()), 0);
  ScriptedNode node(replying("\n", "0\n3\nnew"));
  auto connection = connectionTo(node);
  try {
    CQXQxxSender(connection.get()).getFile("r.txt", loop.c_str());
    ADD_FAILURE() << "no exception";
  } catch (const EQXIOException& e) {
    EXPECT_EQ(std::string(e.getMessage()), "unable to open " + loop + " for output");
  }
  struct stat status{};
  // lstat looks at the link itself; stat would try to follow the loop and fail.
  EXPECT_EQ(::lstat(loop.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// A node that announces ten bytes and goes on sending without closing: the
// client takes the ten, holds no more than them and reports the rest as an
// incomplete payload, without reading the flood.
TEST(QxxSenderTest, APayloadIsReadOnlyToItsAnnouncedSize) {
  // The script sends 8 MiB behind the announced ten bytes and then stalls with the connection
  // open. A client that read until the end of the stream would not come back by itself.
  ScriptedNode node({NodeStep::send(kGreeting), NodeStep::readLine(),
                     NodeStep::send("0\n10\n" + std::string(8 << 20, 'f')),
                     NodeStep::stall(NodeStep::FOREVER)});
  auto connection = connectionTo(node);
  String result;
  try {
    CQXQxxSender(connection.get()).sendCommand("RUN", result);
    ADD_FAILURE() << "no exception";
  } catch (const EQXIOException& e) {
    EXPECT_STREQ(e.getMessage(), "incomplete payload");
  }
  // The ten bytes are in the result even though the call threw, so a caller cannot take a filled
  // result as a sign of success.
  EXPECT_EQ(result.getLength(), 10u);
}

TEST(QxxSenderTest, WaitForAsksUntilTheProcessHasEnded) {
  // Status 1 means that the process still runs and 0 that it has ended. Two scripts of the first
  // kind and one of the second make three rounds, each on a connection of its own.
  const NodeScript notYet = replying("PNG 4711\nPNG 4711\n", "1\n0\n");
  ScriptedNode node({notYet, notYet, replying("PNG 4711\nPNG 4711\n", "0\n0\n")});
  auto connection = connectionTo(node);
  String progress;
  CQXStringWriter progressStream(progress);
  // Declared after the text and its stream, so the sender is destroyed first and the stream it
  // points to outlives it.
  CQXQxxSender sender(connection.get());
  sender.setPollInterval(1);
  sender.setProgressStream(&progressStream);
  EXPECT_EQ(sender.waitFor("4711"), 0);
  EXPECT_EQ(node.connectionCount(), 3);
  const std::string asking = "Checking to see if process 4711 has ended...";
  EXPECT_EQ(str(progress), asking + " no -- trying again\r\n" + asking + " no -- trying again\r\n" +
                               asking + "yes.\r\n");
}

// Remote paths stand between quotes and ids stand as words: values that
// would change the request are refused before anything is sent.
TEST(QxxSenderTest, UnsafePathsAndIdsAreRefused) {
  ScriptedNode node(replying("\n", "0\n0\n"));
  auto connection = connectionTo(node);
  CQXQxxSender sender(connection.get());
  EXPECT_THROW(sender.putText("x", "a\"b"), EQXIllegalArgumentException);
  EXPECT_THROW(sender.putText("x", "a\nb"), EQXIllegalArgumentException);
  EXPECT_THROW(sender.getFile("a\x01", "/tmp/unused"), EQXIllegalArgumentException);
  // With the blank, the id would arrive as two words; with the newline in the next call, it would
  // end the command line early.
  EXPECT_THROW(sender.waitFor("1 2"), EQXIllegalArgumentException);
  EXPECT_THROW(sender.waitFor("1\n"), EQXIllegalArgumentException);
  // The sender has been connected since it was built, and the node is still reading. Closing ends
  // that read, so the script can finish and the empty request can be checked.
  connection->close();
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  EXPECT_EQ(node.received()[0], "");
}

}  // namespace
