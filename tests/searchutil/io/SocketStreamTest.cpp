#include "searchutil/io/SocketStream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "tests/support/Loopback.h"
#include "tests/support/SignalStorm.h"

using namespace BRSearchUtil;
using SocketUtil::Socket;

namespace {

// A connected pair over loopback: the stream under test on one end, a plain
// blocking descriptor for the scripted peer on the other.
class SocketStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    int port = 0;
    const int listener = testsupport::listenOnLoopback(port, 1);
    ASSERT_GE(listener, 0);
    String text;
    Socket client = SocketUtil::INVALID_SOCKET;
    ASSERT_EQ(SocketUtil::connectWithTimeout("127.0.0.1", port, 1e6f, client, text), OK);
    peer_ = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listener);
    stream_ = std::make_unique<SocketStream>(client);
    stream_->setTimeout(200000.0f);
  }
  void TearDown() override {
    if (stream_) stream_->close();
    if (peer_ >= 0) ::close(peer_);
  }

  void peerSends(const std::string& bytes) {
    ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  void peerCloses() {
    ::close(peer_);
    peer_ = -1;
  }
  // What the peer has received within a short wait.
  std::string peerReceives(std::size_t atMost) {
    std::string bytes;
    pollfd ready{peer_, POLLIN, 0};
    while (bytes.size() < atMost && ::poll(&ready, 1, 200) == 1) {
      char piece[65536];
      ssize_t count = ::recv(peer_, piece, std::min(sizeof(piece), atMost - bytes.size()), 0);
      if (count <= 0) break;
      bytes.append(piece, static_cast<std::size_t>(count));
    }
    return bytes;
  }

  std::unique_ptr<SocketStream> stream_;
  int peer_ = -1;
};

TEST_F(SocketStreamTest, ReadsInPiecesAndSeesTheEndWithTheLastOne) {
  peerSends(std::string(3000, 'r'));
  peerCloses();
  char piece[1024];
  const unsigned expected[] = {1024, 1024, 952};
  for (unsigned count : expected) {
    EXPECT_EQ(stream_->read(piece, sizeof(piece)), count);
  }
  EXPECT_EQ(stream_->getError(nullptr), EC_EOF);
  EXPECT_TRUE(stream_->eof());
  EXPECT_EQ(stream_->read(piece, sizeof(piece)), 0u);
  EXPECT_EQ(stream_->getError(nullptr), EC_EOF);
  EXPECT_EQ(stream_->gets(piece, sizeof(piece)), EC_EOF);
  EXPECT_STREQ(piece, "\n");
  char c = 0;
  EXPECT_EQ(stream_->getc(c), EC_EOF);
  EXPECT_EQ(c, static_cast<char>(0xFF));
}

TEST_F(SocketStreamTest, AReadThatEmptiesTheBufferWaitsOneTimeout) {
  peerSends(std::string(1024, 'k'));
  char piece[1024];
  EXPECT_EQ(stream_->read(piece, sizeof(piece)), 1024u);
  EXPECT_EQ(stream_->getError(nullptr), SOCKET_TIMEOUT);
  EXPECT_FALSE(stream_->eof());
}

TEST_F(SocketStreamTest, LargeTransfersArriveWhole) {
  std::string bytes(100000, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::thread sender([&] {
    peerSends(bytes);
    peerCloses();
  });
  std::string got(bytes.size() + 10, 0);
  unsigned count = stream_->read(got.data(), static_cast<unsigned>(got.size()));
  sender.join();
  got.resize(count);
  EXPECT_EQ(got, bytes);
  EXPECT_EQ(stream_->getError(nullptr), EC_EOF);
}

TEST_F(SocketStreamTest, WritesAreBufferedUntilFullOrFlushed) {
  EXPECT_EQ(stream_->write("abc", 3), 3u);
  EXPECT_EQ(peerReceives(3), "");
  EXPECT_EQ(stream_->flush(), OK);
  EXPECT_EQ(peerReceives(3), "abc");

  for (unsigned i = 0; i < SocketStream::BUFFER_SIZE; ++i) ASSERT_EQ(stream_->putc('p'), OK);
  EXPECT_EQ(peerReceives(1), "");
  EXPECT_EQ(stream_->putc('q'), OK);  // the full buffer goes out first
  EXPECT_EQ(peerReceives(SocketStream::BUFFER_SIZE + 1),
            std::string(SocketStream::BUFFER_SIZE, 'p'));

  *stream_ << "direct" << String(" text");  // bypasses the buffered 'q'
  EXPECT_EQ(peerReceives(11), "direct text");
  EXPECT_EQ(stream_->flush(), OK);
  EXPECT_EQ(peerReceives(1), "q");

  std::string big(80000, 'b');
  std::thread reader([&] { EXPECT_EQ(peerReceives(big.size() + 4).size(), big.size() + 4); });
  EXPECT_EQ(stream_->write("head", 4), 4u);
  EXPECT_EQ(stream_->write(big.data(), static_cast<unsigned>(big.size())), big.size());
  EXPECT_EQ(stream_->flush(), OK);
  reader.join();
}

TEST_F(SocketStreamTest, LinesPushBackAndShortBuffers) {
  peerSends("first line\r\nsecond\nrest");
  peerCloses();
  String line;
  EXPECT_EQ(line.readLine(*stream_), OK);
  EXPECT_STREQ(line, "first line");
  char c = 0;
  EXPECT_EQ(stream_->getc(c), OK);
  EXPECT_EQ(stream_->ungetc('S'), OK);
  char buffer[5];
  EXPECT_EQ(stream_->gets(buffer, sizeof(buffer)), OK);
  EXPECT_STREQ(buffer, "Seco");
  EXPECT_EQ(stream_->gets(buffer, sizeof(buffer)), OK);
  EXPECT_STREQ(buffer, "nd\n");
  EXPECT_EQ(stream_->gets(buffer, sizeof(buffer)), OK);  // cut short by the end, as read
  EXPECT_STREQ(buffer, "rest");
  EXPECT_EQ(stream_->gets(buffer, sizeof(buffer)), EC_EOF);
}

// A peer that resets the connection: the failed send drops the buffered
// bytes, and nothing written after that counts as sent until clearError.
TEST_F(SocketStreamTest, AFailedSendKeepsFailingUntilCleared) {
  linger reset{1, 0};
  ::setsockopt(peer_, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
  peerCloses();
  pollfd gone{stream_->getSocket(), POLLIN, 0};
  ASSERT_EQ(::poll(&gone, 1, 2000), 1);

  EXPECT_EQ(stream_->write("part one", 8), 8u);
  EXPECT_EQ(stream_->flush(), SOCKET_WRITE_FAILED);  // no SIGPIPE either
  int systemError = 0;
  EXPECT_EQ(stream_->getError(&systemError), SOCKET_WRITE_FAILED);
  EXPECT_TRUE(systemError == ECONNRESET || systemError == EPIPE) << systemError;

  EXPECT_EQ(stream_->write("part two", 8), 0u);
  EXPECT_EQ(stream_->getError(nullptr), SOCKET_WRITE_FAILED);
  EXPECT_EQ(stream_->putc('x'), SOCKET_WRITE_FAILED);
  EXPECT_EQ(stream_->flush(), SOCKET_WRITE_FAILED);

  stream_->clearError();
  EXPECT_FALSE(stream_->hasError());
  EXPECT_EQ(stream_->write("again", 5), 5u);
  EXPECT_EQ(stream_->flush(), SOCKET_WRITE_FAILED);
}

TEST_F(SocketStreamTest, WaitsAndTimeouts) {
  EXPECT_EQ(stream_->waitReadable(0.05f), SOCKET_TIMEOUT);
  EXPECT_EQ(stream_->getError(nullptr), OK);  // only a failed wait is recorded
  EXPECT_EQ(stream_->waitReady(0, false, true), OK);
  EXPECT_EQ(stream_->getTimeout(), 200000.0f);
  char c = 0;
  EXPECT_EQ(stream_->getc(c), SOCKET_TIMEOUT);
  EXPECT_EQ(stream_->close(), OK);
  EXPECT_EQ(stream_->waitReady(0, true, false), SOCKET_SELECT_FAILED);
  EXPECT_EQ(stream_->getError(nullptr), SOCKET_SELECT_FAILED);
}

// The read that follows a request: a late answer, none within the time-out
// and a peer that resets, each reported as a read without the wait.
TEST_F(SocketStreamTest, TheReadAfterARequestWaitsForTheAnswer) {
  auto request = [&] {
    stream_->write("ask\n", 4);
    ASSERT_EQ(stream_->flush(), OK);
    ASSERT_EQ(peerReceives(4), "ask\n");
  };
  char piece[64];
  request();
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    peerSends("yes");
  });
  EXPECT_EQ(stream_->read(piece, 3), 3u);
  late.join();
  EXPECT_EQ(std::string(piece, 3), "yes");

  request();
  EXPECT_EQ(stream_->read(piece, sizeof(piece)), 0u);
  EXPECT_EQ(stream_->getError(nullptr), SOCKET_TIMEOUT);

  request();
  linger abort{1, 0};
  ASSERT_EQ(::setsockopt(peer_, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort)), 0);
  peerCloses();
  int systemError = 0;
  EXPECT_EQ(stream_->read(piece, sizeof(piece)), 0u);
  EXPECT_EQ(stream_->getError(&systemError), SOCKET_READ_FAILED);
  EXPECT_EQ(systemError, ECONNRESET);
}

// With the default time-out a reader waits on, in slices, until data comes.
TEST_F(SocketStreamTest, DefaultStreamsWaitAgain) {
  SocketStream waiting(::dup(stream_->getSocket()));
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    peerSends("L");
  });
  char c = 0;
  EXPECT_EQ(waiting.getc(c), OK);
  EXPECT_EQ(c, 'L');
  late.join();
  waiting.close();
}

// A negative time-out waits as long as a negative countdown: sends and reads
// go on until the peer takes the bytes or answers (and closes, since a read
// that empties the buffer waits for what comes next).
TEST_F(SocketStreamTest, ANegativeTimeoutWaitsForThePeer) {
  stream_->setTimeout(-1000.0f);
  // More than the two socket buffers hold, taken only after a pause.
  const std::string big(4 << 20, 'n');
  std::thread slow([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(peerReceives(big.size()).size(), big.size());
  });
  EXPECT_EQ(stream_->write(big.data(), static_cast<unsigned>(big.size())), big.size());
  EXPECT_EQ(stream_->getError(nullptr), OK);
  slow.join();

  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    peerSends("yes");
    peerCloses();
  });
  char piece[3];
  EXPECT_EQ(stream_->read(piece, sizeof(piece)), 3u);
  late.join();
  EXPECT_EQ(std::string(piece, 3), "yes");
  EXPECT_EQ(stream_->getError(nullptr), EC_EOF);
}

// Signals more frequent than the time-out interrupt every wait; each goes on
// with the time that is left, so a silent peer is timed out while they still
// come, both on a plain read and on the read that follows a request.
TEST_F(SocketStreamTest, SignalsDoNotStretchTheTimeout) {
  testsupport::SignalStorm storm(5000, 400);  // every 5 ms, two seconds at most
  char piece[16];
  EXPECT_EQ(stream_->read(piece, sizeof(piece)), 0u);
  EXPECT_EQ(stream_->getError(nullptr), SOCKET_TIMEOUT);
  EXPECT_TRUE(storm.stillGoing()) << storm.count();
  stream_->write("ask\n", 4);
  ASSERT_EQ(stream_->flush(), OK);
  EXPECT_EQ(stream_->read(piece, sizeof(piece)), 0u);
  EXPECT_EQ(stream_->getError(nullptr), SOCKET_TIMEOUT);
  EXPECT_TRUE(storm.stillGoing()) << storm.count();
  EXPECT_GT(storm.count(), 0);
}

TEST_F(SocketStreamTest, DescriptorsAbove1023Work) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 1100) {
    GTEST_SKIP() << "the hard descriptor limit is " << limit.rlim_max;
  }
  rlim_t saved = limit.rlim_cur;
  if (limit.rlim_cur < 1100) {
    limit.rlim_cur = 1100;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  }
  int high = ::fcntl(stream_->getSocket(), F_DUPFD_CLOEXEC, 1050);
  ASSERT_GE(high, 1024);
  {
    SocketStream wide(high);
    wide.setTimeout(1e6f);
    peerSends("hi\n");
    char line[8];
    EXPECT_EQ(wide.gets(line, sizeof(line)), OK);
    EXPECT_STREQ(line, "hi\n");
    EXPECT_EQ(wide.write("yo", 2), 2u);
    EXPECT_EQ(wide.flush(), OK);
    EXPECT_EQ(peerReceives(2), "yo");
    EXPECT_EQ(wide.close(), OK);
  }
  limit.rlim_cur = saved;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace
