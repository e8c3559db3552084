#pragma once

#include <cstdint>
#include <vector>

#include "searchutil/base/ErrorCode.h"

namespace BRSearchUtil {

class StreamInterface;

// isspace of the C locale for bytes below 0x80; bytes 0x80 to 0xFF are never
// whitespace, whatever the host's locale says.
bool isSpace(char c);

// The byte string of the library. It holds bytes, not characters (the client
// keeps UTF-8 in it), with a terminating NUL after the content. Texts of up to
// 51 bytes live in an inline buffer and never touch the heap; a heap buffer
// grows by doubling.
//
// Functions that build a string in a local may call protect() on it and return
// a copy (never the local by name): the copy then takes the local's heap buffer
// over instead of copying the bytes. Moving does the same without protect().
//
// Positions are byte offsets; searches answer -1 for "not found". Bounds of
// substring, operator[] and the range form of isAscii are the caller's.
// Operations whose argument is the string itself, or points into its buffer,
// behave as if the argument had been copied first. Growth that cannot be
// satisfied throws std::bad_alloc and leaves the string as it was.
//
// A string is used by one thread at a time.
class String {
 public:
  static constexpr unsigned INLINE_CAPACITY = 52;

  String() noexcept { init(); }
  String(const char* content);
  String(const String& other);
  String(String&& other) noexcept;
  explicit String(char c);
  explicit String(int value);
  explicit String(unsigned int value);
  explicit String(long value);
  explicit String(unsigned long value);
  explicit String(unsigned long long value);
  // The value in a printf format ("%G", "%.7E", ...), independent of the
  // host's locale, with an exponent of at least three digits (1E-005).
  String(double value, const char* format);
  ~String();

  String& operator=(const char* text);
  String& operator=(const String& other);
  String& operator=(String&& other) noexcept;
  String& operator=(char c);
  // Copies length bytes (NULs included) and terminates.
  String& assign(const char* data, unsigned length);
  // Grows as needed and sets the length without writing a terminator; for
  // readers that fill the buffer themselves.
  void setLength(unsigned newLength);
  // Makes room for capacity bytes, the terminator included.
  void reserve(unsigned capacity);
  // Marks a heap buffer as handed over to the next copy (see above).
  void protect();

  String& operator+=(char c);
  String& operator+=(const char* text);
  String& operator+=(const String& other);
  // Appends raw bytes, NULs allowed.
  String& append(const void* data, unsigned length);

  operator char*() const { return text_; }
  unsigned getLength() const { return length_; }
  unsigned getCapacity() const { return capacity_; }
  char& operator[](unsigned index) { return text_[index]; }
  char operator[](unsigned index) const { return text_[index]; }

  // Comparisons look at the texts up to their first NUL; operator< is the
  // order of unsigned bytes.
  bool operator==(const String& other) const;
  bool operator==(const char* other) const;
  bool operator!=(const String& other) const { return !(*this == other); }
  bool operator<(const String& other) const;

  // atoi of the text.
  int toInt() const;
  // True when the text is empty or whitespace only.
  bool blank() const;
  // The number of UTF-8 characters (continuation bytes are not counted).
  unsigned utf8Length() const;
  // No byte above 127 before the first NUL.
  bool isAscii() const;
  static bool isAscii(const char* text);
  // The bytes in [from, from + count), or [from, length) when count is 0.
  bool isAscii(unsigned from, unsigned count) const;

  int find(char c, unsigned from = 0) const;
  int find(const String& pattern, unsigned from = 0) const;
  int findLast(char c, unsigned from = 0) const;
  // The last position p, from <= p <= length - pattern length, where the
  // pattern occurs.
  int findLast(const String& pattern, unsigned from = 0) const;
  String substring(unsigned from, unsigned count) const;
  String substring(unsigned from) const;
  // The last byte, 0 for an empty string.
  char lastChar() const;
  // Removes the last byte and answers it (0 for an empty string).
  char popLastChar();
  // Without leading and trailing whitespace.
  String trimmed() const;
  void trim();
  // Only the ASCII letters change.
  String toLower() const;
  String toUpper() const;
  // '"', '&', '<' and '>' as entities; the apostrophe stays.
  String xmlEscape() const;
  // Appends the consecutive pieces of chunkLength bytes, the last one shorter.
  void splitIntoChunks(std::vector<String>& out, unsigned chunkLength, bool clearFirst) const;

  // Reads one line (LF-terminated) and appends it without its trailing CR and
  // LF bytes; answers the result of the stream's last line read.
  ErrorCode readLine(StreamInterface& stream);
  // Replaces the content with the next word: whitespace is skipped, the word
  // ends before the next whitespace byte, which stays in the stream. A failed
  // read ends the word, keeping what was collected, and is answered.
  ErrorCode readWord(StreamInterface& stream);
  // Writes the length as an unsigned 32-bit little-endian value, then the
  // bytes; with withLength false the bytes only.
  ErrorCode writeTo(StreamInterface& stream, bool withLength = true) const;
  // Reads what writeTo wrote: the 32-bit length, then that many bytes.
  ErrorCode readFrom(StreamInterface& stream);
  // Reads length bytes.
  ErrorCode readFrom(StreamInterface& stream, unsigned length);

 private:
  void init() noexcept {
    text_ = inline_;
    length_ = 0;
    capacity_ = INLINE_CAPACITY;
    inline_[0] = 0;
  }
  bool ownsHeap() const { return text_ != inline_ && capacity_ > length_; }
  void release() noexcept;
  void takeFrom(String& other) noexcept;
  void grow(unsigned long long needed);

  char* text_;
  std::uint32_t length_;
  std::uint32_t capacity_;
  char inline_[INLINE_CAPACITY];
};

bool operator==(const char* left, const String& right);
String operator+(const String& left, const char* right);
String operator+(const String& left, const String& right);
String operator+(const char* left, const String& right);
String operator+(const String& left, char right);
String operator+(char left, const String& right);

// Walks the fields of a string split at a delimiter. With a comma, two commas
// in a row give an empty field between them and a trailing comma gives no
// empty last field. The blank delimiter ' ' splits at runs of whitespace and
// ignores leading and trailing whitespace. The string must outlive the cursor.
class FieldCursor {
 public:
  FieldCursor(const String& text, char delimiter);

  void reset();
  bool atEnd() const { return position_ >= text_->getLength(); }
  // The current field; empty at the end.
  String getField() const;
  void next();
  // The number of fields passed so far.
  unsigned getCount() const { return count_; }
  // Appends every remaining field.
  void collectFields(std::vector<String>& out);

 private:
  void findFieldEnd();

  const String* text_;
  unsigned position_ = 0;
  unsigned fieldEnd_ = 0;
  unsigned count_ = 0;
  char delimiter_;
};

// Walks the UTF-8 characters of a string, each as the bytes of one character;
// the walk ends when the current character is empty. A truncated sequence at
// the end gives the rest of the text. The string must outlive the walker.
class UTF8Character {
 public:
  explicit UTF8Character(const String* text);

  void first();
  void next();
  const String& getCharacter() const { return character_; }

 private:
  const String* text_;
  String character_;
  unsigned position_ = 0;
};

}  // namespace BRSearchUtil
