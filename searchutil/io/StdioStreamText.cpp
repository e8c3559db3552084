// The typed text operators of StdioStream. Numbers are formatted and parsed in
// the C locale's forms whatever locale the host process has set.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "searchutil/io/StdioStream.h"

namespace BRSearchUtil {

namespace {

constexpr int kFloatPrecision = 6;  // the precision of printf's %g

bool isDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

// Goes through write(), so typed text output is a cancellation point as well and a short write is
// recorded there.
void StdioStream::writeText(const char* text, std::size_t length) {
  write(text, static_cast<unsigned>(length));
}

template <typename T>
StdioStream& StdioStream::writeNumber(T value) {
  // Ample for both branches: a 64-bit integer needs at most 20 characters, and six significant
  // digits with sign, point and exponent need fewer still.
  char text[64];
  std::to_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    // Six significant digits, with an exponent only for large or small values: 0.5 gives "0.5" and
    // 1234567.0 gives "1.23457e+06".
    result = std::to_chars(text, text + sizeof(text), value, std::chars_format::general,
                           kFloatPrecision);
  } else {
    result = std::to_chars(text, text + sizeof(text), value);
  }
  writeText(text, static_cast<std::size_t>(result.ptr - text));
  return *this;
}

StdioStream& StdioStream::operator<<(bool value) {
  putc(value ? '1' : '0');
  return *this;
}
StdioStream& StdioStream::operator<<(char value) {
  putc(value);
  return *this;
}
// Written as a raw byte, not as a number: the value 65 comes out as "A".
StdioStream& StdioStream::operator<<(unsigned char value) {
  putc(static_cast<char>(value));
  return *this;
}
StdioStream& StdioStream::operator<<(short value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(int value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(long value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(long long value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(unsigned short value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(unsigned int value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(unsigned long value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(unsigned long long value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(double value) { return writeNumber(value); }
StdioStream& StdioStream::operator<<(long double value) { return writeNumber(value); }

StdioStream& StdioStream::operator<<(const char* text) {
  if (text != nullptr) writeText(text, std::strlen(text));
  return *this;
}

StdioStream& StdioStream::operator<<(const void* pointer) {
  char text[32];
  int length = std::snprintf(text, sizeof(text), "%p", pointer);
  writeText(text, static_cast<std::size_t>(length));
  return *this;
}

StdioStream& operator<<(StdioStream& stream, const String& text) {
  // The cast selects the const char* overload, which measures with strlen; write(text) would send
  // getLength() bytes instead.
  return stream << static_cast<const char*>(text);
}

// Meant to be chained, as in stream << text << lineEnd, through the Manipulator overload. With
// commitOnFlush each use also costs an fsync.
StdioStream& lineEnd(StdioStream& stream) {
  stream.write("\r\n", 2);
  stream.flush();
  return stream;
}

StdioStream& nulEnd(StdioStream& stream) {
  // The empty literal still holds its terminator, and that is the one byte written.
  stream.write("", 1);
  stream.flush();
  return stream;
}

StdioStream& flushNow(StdioStream& stream) {
  stream.flush();
  return stream;
}

// The format must match T exactly, since fscanf writes through the bare address. When nothing
// matches, value keeps its former content; at the end of the file fscanf answers EOF, which also
// counts as a failure here.
template <typename T>
StdioStream& StdioStream::scanValue(const char* format, T& value) {
  FILE* f = file();
  if (f == nullptr) {
    setError(INVALID_FILE);
    return *this;
  }
  if (std::fscanf(f, format, &value) != 1 || std::ferror(f) != 0) setError(FILE_READ_FAILED);
  return *this;
}

// Reads the longest text of the form sign, digits with one point, exponent,
// and converts it with the C locale's decimal point; the byte after it stays
// in the file.
template <typename T>
StdioStream& StdioStream::readFloating(T& value) {
  FILE* f = file();
  if (f == nullptr) {
    setError(INVALID_FILE);
    return *this;
  }
  char text[128];
  std::size_t length = 0;
  int c = std::fgetc(f);
  while (c != EOF && isSpace(static_cast<char>(c))) c = std::fgetc(f);
  // Accepts c and fetches its successor, so c is always the first byte not yet accepted. For
  // "-12.5e3," the text becomes "-12.5e3", the value -12500, and the comma is left in c.
  auto take = [&] {
    if (length < sizeof(text) - 1) text[length++] = static_cast<char>(c);
    c = std::fgetc(f);
  };
  if (c == '+' || c == '-') take();
  bool point = false;
  // A second point ends the number: "1.2.3" reads 1.2 and leaves ".3" in the file.
  while (isDigit(c) || (c == '.' && !point)) {
    point = point || c == '.';
    take();
  }
  if (c == 'e' || c == 'E') {
    take();
    if (c == '+' || c == '-') take();
    while (isDigit(c)) take();
  }
  // One byte of pushback is all the C library guarantees, and the loops never read further ahead
  // than that.
  if (c != EOF) std::ungetc(c, f);
  const char* begin = text;
  if (length > 0 && text[0] == '+') ++begin;  // from_chars takes no plus sign
  auto result = std::from_chars(begin, text + length, value);
  if (length == 0 || result.ec != std::errc() || std::ferror(f) != 0) {
    // from_chars does not touch errno, so a value such as 1e999 needs ERANGE set here, before
    // setError records it. On failure the caller's value stays unchanged.
    if (result.ec == std::errc::result_out_of_range) errno = ERANGE;
    setError(FILE_READ_FAILED);
  }
  return *this;
}

StdioStream& StdioStream::operator>>(void*& pointer) { return scanValue("%p", pointer); }

StdioStream& StdioStream::operator>>(bool& value) {
  // Starts as 0 so that a failed read yields false. The blank in the format skips whitespace,
  // which %c alone would not. Only one character is consumed, so "10" gives true and leaves the 0.
  char c = 0;
  scanValue(" %c", c);
  value = c == '1';
  return *this;
}

StdioStream& StdioStream::operator>>(short& value) { return scanValue("%hd", value); }
StdioStream& StdioStream::operator>>(int& value) { return scanValue("%d", value); }
StdioStream& StdioStream::operator>>(long& value) { return scanValue("%ld", value); }
StdioStream& StdioStream::operator>>(long long& value) { return scanValue("%lld", value); }
StdioStream& StdioStream::operator>>(char& value) { return scanValue("%c", value); }
StdioStream& StdioStream::operator>>(unsigned short& value) { return scanValue("%hu", value); }
StdioStream& StdioStream::operator>>(unsigned int& value) { return scanValue("%u", value); }
StdioStream& StdioStream::operator>>(unsigned long& value) { return scanValue("%lu", value); }
StdioStream& StdioStream::operator>>(unsigned long long& value) { return scanValue("%llu", value); }
// Not read with fscanf, because that follows the decimal point of the host's locale.
StdioStream& StdioStream::operator>>(double& value) { return readFloating(value); }
StdioStream& StdioStream::operator>>(long double& value) { return readFloating(value); }

}  // namespace BRSearchUtil
