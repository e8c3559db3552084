/*
 * Checks the message wire format, the ownership of message bytes, the payload encoding and the
 * incoming queue. A message is built from a type and payload, its buffer is taken as raw bytes,
 * and a second message is parsed from those bytes, whole or damaged. The queue test then passes
 * messages through a local BRMessageMgr and follows who owns each one when it is accepted or
 * refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/MessagePayload.h"

namespace BRSearchUtil {
namespace {

std::string bytesOf(const BRMsg& m) {
  return std::string(reinterpret_cast<const char*>(m.getBuffer()), m.getTotalLength());
}

// Builds a well-formed message and, if line is given, writes it over the start without a
// terminating zero. Bytes beyond it keep their values, so line must not be longer than the
// message.
std::string wire(uint32_t type, const std::string& payload, const char* line = nullptr) {
  BRMsg m(type, BRMsg::Version{}, payload.data(), static_cast<uint32_t>(payload.size()), nullptr,
          false);
  std::string bytes = bytesOf(m);
  if (line != nullptr) std::memcpy(bytes.data(), line, std::strlen(line));
  return bytes;
}

TEST(MessageTest, HeaderLayout) {
  BRMsg m(17, BRMsg::Version{}, "0123456789", 10, nullptr, true);
  // 32 bytes of text line, 24 of binary header and 10 of payload make 66. The binary numbers are
  // big-endian: type 17 is 00 00 00 11.
  ASSERT_EQ(m.getTotalLength(), 66u);
  std::string b = bytesOf(m);
  EXPECT_EQ(b.substr(0, 31), "MSG 1.0 66" + std::string(21, ' '));
  EXPECT_EQ(b[31], '\n');
  EXPECT_EQ(b.substr(32, 8), std::string("\0\0\0\x11\0\0\0\x0A", 8));
  EXPECT_EQ(b.substr(40, 4), std::string("\x50\0\0\x10", 4));
  EXPECT_EQ(b.substr(44, 4), std::string("\0\0\0\x04", 4));  // one-way
  EXPECT_EQ(b.substr(48, 8), std::string(8, '\0'));
  EXPECT_EQ(b.substr(56), "0123456789");

  // In this constructor the last argument chooses whether the bytes are copied; in the one above,
  // which builds a message, it marks the message as one-way.
  BRMsg parsed(b.data(), static_cast<uint32_t>(b.size()), nullptr, true);
  ASSERT_TRUE(parsed.isValid());
  EXPECT_EQ(parsed.getType(), 17u);
  EXPECT_TRUE(parsed.isOneWay());
  EXPECT_EQ(parsed.getArchitecture(), 0x50000010u);
  String payload;
  EXPECT_EQ(parsed.getPayload(payload), 10u);
  EXPECT_EQ(std::string(payload, payload.getLength()), "0123456789");
}

TEST(MessageTest, MalformedDataDoesNotParse) {
  std::string good = wire(17, "0123456789");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"line feed at 30", wire(17, "x", "MSG 1.0 57                    \n")},
      {"line feed at 32",
       [&] {
         std::string b = wire(17, "x");
         b[31] = ' ';
         b[32] = '\n';
         return b;
       }()},
      {"major version not a number", wire(17, "x", "MSG x.0 57")},
      {"type 0", wire(0, "x")},
      {"type 40", wire(40, "x")},
      {"shorter than the header", good.substr(0, 40)},
      {"just the first line", good.substr(0, 32)},
      {"payload longer than received", good.substr(0, 60)},
  };
  for (const Case& c : cases) {
    // Copied and borrowed bytes must fail alike, with no buffer left to read.
    for (bool copy : {true, false}) {
      BRMsg m(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), nullptr, copy);
      EXPECT_FALSE(m.isValid()) << c.what;
      EXPECT_EQ(m.getState(), BRMsg::MSG_ERROR) << c.what;
      EXPECT_EQ(m.getBuffer(), nullptr) << c.what;
    }
  }
}

TEST(MessageTest, BytesReadInPlaceStayTheCallers) {
  const std::string sent = wire(17, "0123456789");
  std::string bytes = sent;
  // With false the message points into bytes, which must therefore stay alive and unchanged until
  // setOneWay() gives the message its own copy.
  BRMsg m(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, false);
  ASSERT_TRUE(m.isValid());
  EXPECT_FALSE(m.getOwnsBuffer());
  EXPECT_EQ(m.getBuffer(), reinterpret_cast<const unsigned char*>(bytes.data()));
  m.setOneWay();  // changes its own copy, not the caller's bytes
  EXPECT_TRUE(m.getOwnsBuffer());
  EXPECT_EQ(bytes, sent);
  EXPECT_TRUE(BRMsg(m.getBuffer(), m.getTotalLength(), nullptr, true).isOneWay());

  BRMsg copied(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, true);
  // Overwriting the source shows that the copied message no longer depends on it.
  bytes.assign(bytes.size(), 'x');
  String payload;
  EXPECT_EQ(copied.getPayload(payload), 10u);
  EXPECT_EQ(std::string(payload, payload.getLength()), "0123456789");
}

TEST(MessageTest, PayloadValuesRoundTripAndRefuseShortInput) {
  HeartbeatInfo sent;
  sent.name = "node7";
  sent.state = 5;
  sent.lexiconTID = IndexRecordID(1, 2, 3);
  sent.docsetTID = IndexRecordID(4, 5, 6);
  sent.isRestoreCoordinator = true;
  String bytes;
  sent.writeTo(bytes);
  HeartbeatInfo read;
  ASSERT_TRUE(read.readFrom(bytes));
  EXPECT_EQ(read.name, "node7");
  EXPECT_EQ(read.state, 5u);
  EXPECT_TRUE(read.docsetTID == IndexRecordID(4, 5, 6));
  EXPECT_TRUE(read.isRestoreCoordinator);
  EXPECT_FALSE(read.isCreateCoordinator);
  // Every proper prefix, from empty to one byte short, must be refused, so no field may be treated
  // as optional.
  for (unsigned cut = 0; cut < bytes.getLength(); ++cut) {
    HeartbeatInfo partial;
    EXPECT_FALSE(partial.readFrom(bytes.substring(0, cut))) << cut;
  }

  String lying;
  // The length says 50 but five bytes follow; the read fails and value keeps its old text.
  writeUint32(lying, 50);
  lying += "short";
  unsigned position = 0;
  String value("kept");
  EXPECT_FALSE(readString(lying, position, value));
  EXPECT_EQ(value, "kept");
}

std::unique_ptr<BRMsg> made(uint32_t type) {
  return std::make_unique<BRMsg>(type, BRMsg::Version{}, nullptr, 0, nullptr, true);
}

TEST(MessageTest, QueueTakesWantedTypesInOrderAndRefusesWhenFull) {
  BRMessageMgr queue;
  auto sixteen = made(16);
  auto seventeen = made(17);
  ASSERT_TRUE(queue.enqueueAsIncomingMsg(sixteen));
  ASSERT_TRUE(queue.enqueueAsIncomingMsg(seventeen));
  std::unique_ptr<BRMsg> out;
  // The message of type 16 is at the front but not wanted, so it is passed over and stays queued.
  ASSERT_EQ(queue.dequeue({15, 17}, out, 0), OK);
  EXPECT_EQ(out->getType(), 17u);
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.dequeue(std::vector<uint32_t>{}, out, 0), ERROR);
  EXPECT_EQ(queue.dequeue(15, out, 0), EC_MESSAGE_QUEUE_TIMEOUT);

  while (queue.size() < BRMessageMgr::MAX_QUEUED) {
    auto m = made(15);
    ASSERT_TRUE(queue.enqueueAsIncomingMsg(m));
  }
  auto extra = made(15);
  EXPECT_FALSE(queue.enqueueAsIncomingMsg(extra));
  EXPECT_NE(extra, nullptr);  // a refused message stays the caller's

  std::string unknown = wire(17, "");
  // Bytes 32 to 35 hold the big-endian type, so this changes 17 to 40, a type that does not parse.
  unknown[35] = 40;
  auto bad =
      std::make_unique<BRMsg>(unknown.data(), static_cast<uint32_t>(unknown.size()), nullptr, true);
  // Emptied first, so that the refusal comes from the bad message and not from a full queue.
  queue.clearQueue(false);
  EXPECT_FALSE(queue.enqueueAsIncomingMsg(bad));

  // Passing true also closes the queue: messages are refused and waiting ends with
  // EC_SHUTTING_DOWN. Passing false opens it again, and late, still the caller's after the
  // refusal, can be queued.
  queue.clearQueue(true);
  auto late = made(15);
  EXPECT_FALSE(queue.enqueueAsIncomingMsg(late));
  EXPECT_EQ(queue.dequeue(15, out, 1), EC_SHUTTING_DOWN);
  queue.clearQueue(false);
  EXPECT_TRUE(queue.enqueueAsIncomingMsg(late));
  EXPECT_EQ(queue.dequeue(15, out, 1), OK);
}

}  // namespace
}  // namespace BRSearchUtil
