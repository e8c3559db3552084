/*
 * Runs the string's stream operations against a stream held in memory, whose input can end early
 * and whose output can be limited. Reading lines and words is checked for joined pieces, line ends
 * and the code given at the end of input. Binary writing and reading is checked as a round trip,
 * with and without a length prefix, and then with short or false data. The stream keeps the last
 * error it recorded, and the string's methods are expected to answer with that code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "searchutil/base/StreamInterface.h"
#include "searchutil/base/String.h"

using BRSearchUtil::ErrorCode;
using BRSearchUtil::String;

namespace {

// A stream over bytes in memory; reading past the end records end of input,
// and a write limit makes writes come up short.
class MemoryStream : public BRSearchUtil::StreamInterface {
 public:
  // The limit counts all bytes written over the stream's life, not per call; npos means no limit.
  explicit MemoryStream(std::string input = "", size_t writeLimit = std::string::npos)
      : input_(std::move(input)), writeLimit_(writeLimit) {}

  std::string written;
  int getsCalls = 0;

  bool hasError() override { return error_ != BRSearchUtil::OK; }
  // True as soon as the last byte is taken, without a failed read first.
  bool eof() override { return at_ >= input_.size(); }
  // Goes through write so that the limit applies to single characters too.
  ErrorCode putc(char c) override { return write(&c, 1) == 1 ? BRSearchUtil::OK : error_; }
  ErrorCode getc(char& c) override {
    if (eof()) return fail(BRSearchUtil::EC_EOF);
    c = input_[at_++];
    return BRSearchUtil::OK;
  }
  ErrorCode ungetc(char c) override {
    if (at_ == 0) return fail(BRSearchUtil::FILE_UNGET_FAILED);
    input_[--at_] = c;
    return BRSearchUtil::OK;
  }
  // Works like fgets: it takes at most size - 1 bytes, keeps the newline and adds a terminator.
  // Input that ends in mid-line still answers OK; only a call that finds nothing left fails.
  ErrorCode gets(char* buffer, int size) override {
    ++getsCalls;
    if (eof()) return fail(BRSearchUtil::EC_EOF);
    int n = 0;
    while (n < size - 1 && !eof()) {
      buffer[n] = input_[at_++];
      if (buffer[n++] == '\n') break;
    }
    buffer[n] = 0;
    return BRSearchUtil::OK;
  }
  ErrorCode flush() override { return BRSearchUtil::OK; }
  ErrorCode getError(int* systemError) override {
    if (systemError) *systemError = 0;
    return error_;
  }
  void clearError() override { error_ = BRSearchUtil::OK; }
  unsigned read(void* buffer, unsigned length) override {
    // A request beyond the input copies what is left: with 3 bytes remaining, asking for 16
    // returns 3 and records EC_EOF.
    const unsigned n = static_cast<unsigned>(std::min<size_t>(length, input_.size() - at_));
    std::memcpy(buffer, input_.data() + at_, n);
    at_ += n;
    if (n < length) fail(BRSearchUtil::EC_EOF);
    return n;
  }
  unsigned write(const String& text) override {
    return write(static_cast<char*>(text), text.getLength());
  }
  unsigned write(const void* data, unsigned length) override {
    // n is capped by the room, so written never passes the limit and this subtraction cannot wrap.
    const size_t room = writeLimit_ == std::string::npos ? length : writeLimit_ - written.size();
    const unsigned n = static_cast<unsigned>(std::min<size_t>(length, room));
    written.append(static_cast<const char*>(data), n);
    if (n < length) fail(BRSearchUtil::FILE_WRITE_FAILED);
    return n;
  }

 private:
  // Records the code and hands it back; it stays until clearError or a later failure replaces it.
  ErrorCode fail(ErrorCode code) { return error_ = code; }

  std::string input_;
  size_t at_ = 0;
  size_t writeLimit_;
  ErrorCode error_ = BRSearchUtil::OK;
};

std::string text(const String& s) { return std::string(static_cast<char*>(s), s.getLength()); }

}  // namespace

TEST(StringStreaming, ReadLineJoinsPiecesAndDropsTheLineEnd) {
  // The lengths around 255 and 510 matter to a reader that takes 255 bytes at a time: the newline
  // then arrives alone in the next piece and must still be dropped. A last line without a newline
  // counts as a full line and answers OK.
  const struct {
    std::string input;
    std::string line;
  } cases[] = {
      {std::string(300, 'a') + "\nnext", std::string(300, 'a')},
      {"dos line\r\n", "dos line"},
      {std::string(254, 'b') + "\n", std::string(254, 'b')},
      {std::string(255, 'c') + "\n", std::string(255, 'c')},
      {std::string(510, 'd') + "\n", std::string(510, 'd')},
      {"no line end", "no line end"},
  };
  for (const auto& c : cases) {
    MemoryStream stream(c.input);
    String line;
    EXPECT_EQ(line.readLine(stream), BRSearchUtil::OK) << c.input.size();
    EXPECT_EQ(text(line), c.line) << c.input.size();
  }
}

TEST(StringStreaming, ReadLineAppendsAndReportsTheEnd) {
  MemoryStream stream("one\ntwo\n");
  String line("> ");
  ASSERT_EQ(line.readLine(stream), BRSearchUtil::OK);
  EXPECT_EQ(line, "> one");
  // readLine adds to the text already there, so the line is emptied between calls.
  line = "";
  ASSERT_EQ(line.readLine(stream), BRSearchUtil::OK);
  EXPECT_EQ(line, "two");
  line = "";
  EXPECT_EQ(line.readLine(stream), BRSearchUtil::EC_EOF);
  EXPECT_EQ(line, "");
}

TEST(StringStreaming, ReadWordSkipsWhitespaceAndLeavesTheDelimiter) {
  const std::string longWord(600, 'w');
  MemoryStream stream("  \t first " + longWord + "\nlast");
  // Unlike readLine, readWord replaces the old text.
  String word("stale");
  EXPECT_EQ(word.readWord(stream), BRSearchUtil::OK);
  EXPECT_EQ(word, "first");
  EXPECT_EQ(word.readWord(stream), BRSearchUtil::OK);
  EXPECT_EQ(text(word), longWord);
  char c = 0;
  ASSERT_EQ(stream.getc(c), BRSearchUtil::OK);
  EXPECT_EQ(c, '\n');
  // The end of input closes this word, so EC_EOF comes together with a usable word. A caller that
  // drops the text on EC_EOF would lose the last one.
  EXPECT_EQ(word.readWord(stream), BRSearchUtil::EC_EOF);
  EXPECT_EQ(word, "last");
}

TEST(StringStreaming, WriteToAndReadFromRoundTrip) {
  const String original = [] {
    String s;
    // The explicit count of 15 keeps the zero bytes; as a C text this would end after "bytes".
    s.assign("bytes\0with\0nuls", 15);
    return s;
  }();
  MemoryStream out;
  ASSERT_EQ(original.writeTo(out), BRSearchUtil::OK);
  // The prefix is the length 15 as four little-endian bytes, which makes 4 + 15 = 19 bytes in all.
  EXPECT_EQ(out.written.substr(0, 4), std::string("\x0F\0\0\0", 4));
  EXPECT_EQ(out.written.size(), 19u);
  MemoryStream in(out.written);
  String back;
  ASSERT_EQ(back.readFrom(in), BRSearchUtil::OK);
  EXPECT_EQ(text(back), text(original));

  MemoryStream raw;
  ASSERT_EQ(original.writeTo(raw, false), BRSearchUtil::OK);
  EXPECT_EQ(raw.written, text(original));
  MemoryStream rawIn(raw.written);
  // Without a prefix the reader has to be told how many bytes to take.
  ASSERT_EQ(back.readFrom(rawIn, 5), BRSearchUtil::OK);
  EXPECT_EQ(back, "bytes");
}

TEST(StringStreaming, ShortTransfersAnswerTheStreamsCode) {
  // Six bytes hold the prefix and only two of the 15 characters.
  MemoryStream full("", 6);
  EXPECT_EQ(String("longer than six").writeTo(full), BRSearchUtil::FILE_WRITE_FAILED);

  // The prefix announces 16 bytes but three follow; those three are kept although the call fails.
  MemoryStream truncated(std::string("\x10\0\0\0abc", 7));
  String s;
  EXPECT_EQ(s.readFrom(truncated), BRSearchUtil::EC_EOF);
  EXPECT_EQ(s, "abc");

  MemoryStream noPrefix(std::string("\x01\0", 2));
  EXPECT_EQ(s.readFrom(noPrefix), BRSearchUtil::EC_EOF);
}

TEST(StringStreaming, ACorruptLengthDoesNotOverrunOrExhaustMemory) {
  // 0xFFFFFFFF would wrap the room needed for the terminator to zero.
  MemoryStream liar(std::string("\xFF\xFF\xFF\xFFpayload", 11));
  String s;
  EXPECT_EQ(s.readFrom(liar), BRSearchUtil::EC_EOF);
  EXPECT_EQ(s, "payload");
  // The capacity must follow the seven bytes that arrive, not the announced length of nearly 4
  // GiB.
  EXPECT_LT(s.getCapacity(), 1u << 20);
}
