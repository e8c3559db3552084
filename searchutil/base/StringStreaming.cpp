// The byte string's reading and writing over streams.

#include <algorithm>
#include <cstring>

#include "searchutil/base/StreamInterface.h"
#include "searchutil/base/String.h"

namespace BRSearchUtil {

namespace {

constexpr int LINE_PIECE = 256;
constexpr unsigned WORD_PIECE = 255;
// Bytes announced by a length prefix are read in pieces of this size, so a
// corrupt length costs no more memory than the bytes that really arrive.
constexpr unsigned READ_PIECE = 64 * 1024;

// The code a stream recorded for a short transfer; ERROR if it recorded none.
ErrorCode failureOf(StreamInterface& stream) {
  const ErrorCode code = stream.getError(nullptr);
  return code == OK ? ERROR : code;
}

}  // namespace

ErrorCode String::readLine(StreamInterface& stream) {
  char piece[LINE_PIECE];
  // A piece that fills the buffer without ending the line leaves a byte other
  // than NUL and LF at this index.
  constexpr int sentinel = LINE_PIECE - 2;
  piece[sentinel] = 0;
  ErrorCode result = stream.gets(piece, LINE_PIECE);
  while (piece[sentinel] != 0 && piece[sentinel] != '\n') {
    if (result != OK) break;
    *this += piece;
    piece[sentinel] = 0;
    result = stream.gets(piece, LINE_PIECE);
  }
  if (result == OK) *this += piece;
  while (length_ > 0 && (text_[length_ - 1] == '\n' || text_[length_ - 1] == '\r')) --length_;
  text_[length_] = 0;
  return result;
}

ErrorCode String::readWord(StreamInterface& stream) {
  *this = "";
  char c = 0;
  ErrorCode result;
  while ((result = stream.getc(c)) == OK && isSpace(c)) {
  }
  char piece[WORD_PIECE];
  unsigned used = 0;
  while (result == OK) {
    if (isSpace(c)) {
      result = stream.ungetc(c);
      break;
    }
    if (used == WORD_PIECE) {
      append(piece, used);
      used = 0;
    }
    piece[used++] = c;
    result = stream.getc(c);
  }
  append(piece, used);
  return result;
}

ErrorCode String::writeTo(StreamInterface& stream, bool withLength) const {
  if (withLength) {
    const unsigned char prefix[4] = {
        static_cast<unsigned char>(length_), static_cast<unsigned char>(length_ >> 8),
        static_cast<unsigned char>(length_ >> 16), static_cast<unsigned char>(length_ >> 24)};
    if (stream.write(prefix, sizeof prefix) != sizeof prefix) return failureOf(stream);
  }
  if (stream.write(text_, length_) != length_) return failureOf(stream);
  return OK;
}

ErrorCode String::readFrom(StreamInterface& stream) {
  unsigned char prefix[4];
  if (stream.read(prefix, sizeof prefix) != sizeof prefix) return failureOf(stream);
  const unsigned length =
      prefix[0] | prefix[1] << 8 | prefix[2] << 16 | static_cast<unsigned>(prefix[3]) << 24;
  return readFrom(stream, length);
}

ErrorCode String::readFrom(StreamInterface& stream, unsigned length) {
  *this = "";
  while (length_ < length) {
    const unsigned piece = std::min(READ_PIECE, length - length_);
    const unsigned before = length_;
    setLength(before + piece);
    const unsigned got = stream.read(text_ + before, piece);
    length_ = before + got;
    if (got < piece) {
      text_[length_] = 0;
      return failureOf(stream);
    }
  }
  text_[length_] = 0;
  return OK;
}

}  // namespace BRSearchUtil
