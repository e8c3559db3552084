/*
 * Checks a record id made of three 32-bit parts: checkpoint, queue segment and segment offset. The
 * id has a text form with underscores and a tagged binary form, and both are written, read back
 * and fed with broken input. The value with all parts at 0xFFFFFFFF stands for an invalid id
 * throughout: bad text parses to it, it prints as "Invalid" and it sorts first.
 */
#include "searchutil/cluster/IndexRecordID.h"

#include <gtest/gtest.h>

#include <string>

namespace BRSearchUtil {
namespace {

using ID = IndexRecordID;
const ID kInvalid = ID::INVALID_RECORD_ID;

// Copies by length, since the binary form contains zero bytes that would end a C string.
std::string bytes(const String& s) { return std::string(s, s.getLength()); }

TEST(IndexRecordIDTest, ConstructorsGiveTheirDefaults) {
  EXPECT_EQ(ID(), ID(0, 1, 0));
  EXPECT_EQ(ID(7, 8), ID(7, 8, 256));
  EXPECT_EQ(ID(4, 5, 6).getCheckpointID(), 4u);
  EXPECT_EQ(ID(4, 5, 6).getQueueSegmentID(), 5u);
  EXPECT_EQ(ID(4, 5, 6).getSegmentOffset(), 6u);
  EXPECT_TRUE(ID().isValid());
  EXPECT_FALSE(kInvalid.isValid());
  EXPECT_EQ(kInvalid, ID(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
  EXPECT_EQ(ID().getComponentName(), "IndexRecordID");
}

TEST(IndexRecordIDTest, ParsesTheTextForm) {
  // Each part is read as a decimal number and what follows its digits up to the underscore is
  // ignored, so "12x" is 12. A part without digits, a negative value or one above 4294967294 makes
  // the whole id invalid.
  const struct {
    const char* text;
    ID expected;
  } cases[] = {
      {"12_3_4096", ID(12, 3, 4096)},
      {"0_1_0", ID(0, 1, 0)},
      {"4294967294_4294967294_4294967294", ID(0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE)},
      {"12x_3_4", ID(12, 3, 4)},
      {"1_2_3_4", ID(1, 2, 3)},
      {"1_2_3_", ID(1, 2, 3)},
      {"12_3", kInvalid},
      {"12_3_", kInvalid},
      {"12__4", kInvalid},
      {"_1_2", kInvalid},
      {"Invalid", kInvalid},
      {"", kInvalid},
      {"4294967295_1_1", kInvalid},
      {"1_4294967295_1", kInvalid},
      {"1_1_4294967296", kInvalid},
      {"1_12345678901234567890_1", kInvalid},
      {"x_1_2", kInvalid},
      {"-1_1_1", kInvalid},
      // leading white space and a sign, as the C library's conversion reads them
      {" 7_\t1_\n 2", ID(7, 1, 2)},
      {"+7_+1_+2x", ID(7, 1, 2)},
      {"-0_1_1", ID(0, 1, 1)},
      {" _1_2", kInvalid},
      {"+_1_2", kInvalid},
      {"+-1_1_2", kInvalid},
      {"- 1_1_2", kInvalid},
  };
  for (const auto& c : cases) EXPECT_EQ(ID(String(c.text)), c.expected) << c.text;
}

TEST(IndexRecordIDTest, TextFormRoundTrips) {
  EXPECT_EQ(bytes(ID(12, 3, 4096).toString()), "12_3_4096");
  EXPECT_EQ(bytes(ID(0xFFFFFFFE, 0, 1).toString()), "4294967294_0_1");
  EXPECT_EQ(ID(ID(0xFFFFFFFE, 0, 1).toString()), ID(0xFFFFFFFE, 0, 1));
  // A single part at 0xFFFFFFFF is enough for the text "Invalid", which has no digits and so
  // parses back to the invalid id.
  for (const ID& id :
       {ID(0xFFFFFFFF, 1, 1), ID(1, 0xFFFFFFFF, 1), ID(1, 1, 0xFFFFFFFF), kInvalid}) {
    EXPECT_EQ(bytes(id.toString()), "Invalid");
  }
  EXPECT_EQ(ID(kInvalid.toString()), kInvalid);
}

TEST(IndexRecordIDTest, SerializesSixteenLittleEndianBytes) {
  String out("ab");
  ID(1, 0x01020304, 0xFFFFFFFE).serialize(out);
  // serialize appends: 2 bytes already there, 4 of tag and 3 * 4 of numbers make 18. The explicit
  // length is needed because of the zero bytes.
  EXPECT_EQ(bytes(out), std::string("abirid\x01\0\0\0\x04\x03\x02\x01\xFE\xFF\xFF\xFF", 18));

  ID read;
  unsigned position = 2;
  ASSERT_TRUE(read.deserialize(out, position));
  EXPECT_EQ(read, ID(1, 0x01020304, 0xFFFFFFFE));
  EXPECT_EQ(position, 18u);

  // Nothing is left at 18, so reading fails and the position does not move.
  position = 18;
  EXPECT_FALSE(read.deserialize(out, position));
  EXPECT_EQ(position, 18u);
}

TEST(IndexRecordIDTest, DeserializeStopsAtAWrongTagOrTheEnd) {
  String whole;
  ID(5, 6, 7).serialize(whole);

  String short15;
  // Fifteen bytes hold the tag, two whole numbers and three bytes of the last, so the offset keeps
  // its earlier 0.
  short15.assign(whole, 15);
  ID partial(0, 0, 0);
  unsigned position = 0;
  EXPECT_FALSE(partial.deserialize(short15, position));
  EXPECT_EQ(position, 0u);
  // The parts that were complete are kept.
  EXPECT_EQ(partial, ID(5, 6, 0));

  String wrongTag(whole);
  wrongTag[0] = 'I';
  position = 0;
  ID untouched(9, 9, 9);
  EXPECT_FALSE(untouched.deserialize(wrongTag, position));
  EXPECT_EQ(untouched, ID(9, 9, 9));

  String tagOnly("iri");
  position = 0;
  EXPECT_FALSE(untouched.deserialize(tagOnly, position));
  // A position beyond the 16 bytes is refused as well.
  position = 100;
  EXPECT_FALSE(untouched.deserialize(whole, position));
}

TEST(IndexRecordIDTest, InvalidOrdersBeforeEveryValidId) {
  // Parts are compared from left to right. Only the id with all three parts at 0xFFFFFFFF is moved
  // to the front; a single such part compares as an ordinary large number, and the invalid id is
  // not less than itself.
  const struct {
    ID left;
    ID right;
    bool less;
  } cases[] = {
      {ID(1, 9, 9), ID(2, 0, 0), true},
      {ID(2, 0, 0), ID(1, 9, 9), false},
      {ID(1, 1, 1), ID(1, 1, 1), false},
      {ID(1, 1, 1), ID(1, 1, 2), true},
      {ID(1, 1, 9), ID(1, 2, 0), true},
      {ID(5, 0xFFFFFFFF, 0), ID(6, 0, 0), true},
      {ID(0xFFFFFFFE, 0, 0), ID(0, 0xFFFFFFFF, 0), false},
      {kInvalid, ID(0, 1, 0), true},
      {kInvalid, ID(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE), true},
      {ID(0, 1, 0), kInvalid, false},
      {ID(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE), kInvalid, false},
      {kInvalid, kInvalid, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.left < c.right, c.less) << c.left.toString() << " < " << c.right.toString();
  }
  EXPECT_NE(ID(1, 2, 3), ID(1, 2, 4));
}

}  // namespace
}  // namespace BRSearchUtil
