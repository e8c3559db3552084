#include "searchutil/base/String.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>
#include <new>

#include "searchutil/base/NumberText.h"

namespace BRSearchUtil {

namespace {

char* allocateBytes(unsigned count) { return static_cast<char*>(::operator new(count)); }

void freeBytes(char* bytes) { ::operator delete(bytes); }

bool isAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

template <typename Integer>
String integerText(Integer value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  String text;
  text.assign(digits, static_cast<unsigned>(result.ptr - digits));
  return text;
}

// The number of leading 1-bits of a byte: the length of the UTF-8 sequence
// that it starts (0 for ASCII).
unsigned leadingOnes(char c) {
  unsigned n = 0;
  for (unsigned bits = static_cast<unsigned char>(c); bits & 0x80; bits = (bits << 1) & 0xFF) ++n;
  return n;
}

constexpr const char* entityOf(char c) {
  switch (c) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return nullptr;
  }
}

}  // namespace

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

String::String(const char* content) {
  init();
  *this = content;
}

String::String(const String& other) {
  init();
  if (other.capacity_ > other.length_) {
    assign(other.text_, other.length_);
  } else if (other.length_ > 0) {
    // The other was protected: its buffer is handed over to this copy.
    text_ = other.text_;
    length_ = other.length_;
    capacity_ = other.length_ + other.capacity_;
  }
}

String::String(String&& other) noexcept {
  init();
  takeFrom(other);
}

String::String(char c) {
  init();
  *this = c;
}

String::String(int value) : String(integerText(value)) {}
String::String(unsigned int value) : String(integerText(value)) {}
String::String(long value) : String(integerText(value)) {}
String::String(unsigned long value) : String(integerText(value)) {}
String::String(unsigned long long value) : String(integerText(value)) {}
String::String(double value, const char* format) : String(formatNumber(value, format)) {}

String::~String() { release(); }

void String::release() noexcept {
  if (ownsHeap()) freeBytes(text_);
  init();
}

void String::takeFrom(String& other) noexcept {
  if (other.text_ == other.inline_) {
    std::memcpy(inline_, other.inline_, other.length_ + 1);
    length_ = other.length_;
  } else {
    text_ = other.text_;
    length_ = other.length_;
    capacity_ = other.ownsHeap() ? other.capacity_ : other.length_ + other.capacity_;
  }
  other.init();
}

String& String::operator=(const char* text) { return assign(text, std::strlen(text)); }

String& String::operator=(const String& other) {
  if (this != &other) assign(other.text_, other.length_);
  return *this;
}

String& String::operator=(String&& other) noexcept {
  if (this != &other) {
    release();
    takeFrom(other);
  }
  return *this;
}

String& String::operator=(char c) { return assign(&c, 1); }

String& String::assign(const char* data, unsigned length) {
  if (length + 1ULL > capacity_) {
    if (length + 1ULL > UINT_MAX) throw std::bad_alloc();
    // The data may lie in the old buffer, so it is copied before that goes.
    const unsigned long long wanted = std::max<unsigned long long>(2ULL * capacity_, length + 1ULL);
    const unsigned newCapacity =
        static_cast<unsigned>(std::min<unsigned long long>(wanted, UINT_MAX));
    char* bytes = allocateBytes(newCapacity);
    std::memcpy(bytes, data, length);
    if (ownsHeap()) freeBytes(text_);
    text_ = bytes;
    capacity_ = newCapacity;
  } else {
    std::memmove(text_, data, length);
  }
  length_ = length;
  text_[length_] = 0;
  return *this;
}

void String::grow(unsigned long long needed) {
  if (needed <= capacity_) return;
  if (needed > UINT_MAX) throw std::bad_alloc();
  reserve(static_cast<unsigned>(std::min<unsigned long long>(
      std::max<unsigned long long>(2ULL * capacity_, needed), UINT_MAX)));
}

void String::setLength(unsigned newLength) {
  grow(newLength + 1ULL);
  length_ = newLength;
}

void String::reserve(unsigned capacity) {
  if (capacity <= capacity_) return;
  if (text_ == inline_ && capacity <= INLINE_CAPACITY) {
    capacity_ = capacity;
    return;
  }
  char* bytes = allocateBytes(capacity);
  std::memcpy(bytes, text_, length_ + 1);
  if (ownsHeap()) freeBytes(text_);
  text_ = bytes;
  capacity_ = capacity;
}

void String::protect() {
  if (ownsHeap()) capacity_ -= length_;
}

String& String::operator+=(char c) { return append(&c, 1); }

String& String::operator+=(const char* text) { return append(text, std::strlen(text)); }

String& String::operator+=(const String& other) {
  if (other.length_ == 0) return *this;
  return append(other.text_, other.length_);
}

String& String::append(const void* data, unsigned length) {
  const char* source = static_cast<const char*>(data);
  const std::less<const char*> before;
  if (!before(source, text_) && before(source, text_ + capacity_)) {
    // Appending a piece of itself: find the piece again after growing.
    const size_t offset = source - text_;
    grow(static_cast<unsigned long long>(length_) + length + 1);
    source = text_ + offset;
  } else {
    grow(static_cast<unsigned long long>(length_) + length + 1);
  }
  std::memmove(text_ + length_, source, length);
  length_ += length;
  text_[length_] = 0;
  return *this;
}

bool String::operator==(const String& other) const { return std::strcmp(text_, other.text_) == 0; }

bool String::operator==(const char* other) const { return std::strcmp(text_, other) == 0; }

bool String::operator<(const String& other) const { return std::strcmp(text_, other.text_) < 0; }

bool operator==(const char* left, const String& right) { return right == left; }

int String::toInt() const {
  const char* p = text_;
  while (isSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = std::min<long long>(value * 10 + (*p - '0'), 1LL + INT_MAX);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool String::blank() const {
  for (const char* p = text_; *p; ++p) {
    if (!isSpace(*p)) return false;
  }
  return true;
}

unsigned String::utf8Length() const {
  unsigned count = 0;
  unsigned pending = 0;
  for (const char* p = text_; *p; ++p) {
    if (pending == 0) {
      ++count;
      pending = std::max(1U, leadingOnes(*p));
    }
    --pending;
  }
  return count;
}

bool String::isAscii() const { return isAscii(text_); }

bool String::isAscii(const char* text) {
  for (; *text; ++text) {
    if (!isAsciiByte(*text)) return false;
  }
  return true;
}

bool String::isAscii(unsigned from, unsigned count) const {
  const unsigned end = count == 0 ? length_ : from + count;
  return std::all_of(text_ + std::min(from, end), text_ + end, isAsciiByte);
}

int String::find(char c, unsigned from) const {
  if (from >= length_) return -1;
  const void* hit = std::memchr(text_ + from, c, length_ - from);
  return hit ? static_cast<int>(static_cast<const char*>(hit) - text_) : -1;
}

int String::find(const String& pattern, unsigned from) const {
  if (pattern.length_ > length_ || from > length_ - pattern.length_) return -1;
  const char* begin = text_ + from;
  const char* end = text_ + length_;
  const char* hit = std::search(begin, end, pattern.text_, pattern.text_ + pattern.length_);
  return hit == end && pattern.length_ > 0 ? -1 : static_cast<int>(hit - text_);
}

int String::findLast(char c, unsigned from) const {
  if (from >= length_) return -1;
  for (unsigned p = length_; p-- > from;) {
    if (text_[p] == c) return static_cast<int>(p);
  }
  return -1;
}

int String::findLast(const String& pattern, unsigned from) const {
  if (pattern.length_ > length_ || from > length_ - pattern.length_) return -1;
  for (unsigned p = length_ - pattern.length_ + 1; p-- > from;) {
    if (std::strncmp(text_ + p, pattern.text_, pattern.length_) == 0) return static_cast<int>(p);
  }
  return -1;
}

String String::substring(unsigned from, unsigned count) const {
  String piece;
  piece.assign(text_ + from, count);
  return piece;
}

String String::substring(unsigned from) const { return substring(from, length_ - from); }

char String::lastChar() const { return length_ == 0 ? 0 : text_[length_ - 1]; }

char String::popLastChar() {
  if (length_ == 0) return 0;
  const char last = text_[--length_];
  text_[length_] = 0;
  return last;
}

String String::trimmed() const {
  unsigned begin = 0;
  unsigned end = length_;
  while (begin < end && isSpace(text_[begin])) ++begin;
  while (end > begin && isSpace(text_[end - 1])) --end;
  return substring(begin, end - begin);
}

void String::trim() {
  unsigned begin = 0;
  unsigned end = length_;
  while (begin < end && isSpace(text_[begin])) ++begin;
  while (end > begin && isSpace(text_[end - 1])) --end;
  std::memmove(text_, text_ + begin, end - begin);
  length_ = end - begin;
  text_[length_] = 0;
}

String String::toLower() const {
  String copy(*this);
  for (char* p = copy.text_; *p; ++p) *p = lowerAscii(*p);
  return copy;
}

String String::toUpper() const {
  String copy(*this);
  for (char* p = copy.text_; *p; ++p) *p = upperAscii(*p);
  return copy;
}

String String::xmlEscape() const {
  String escaped;
  escaped.reserve(length_ + 1);
  for (unsigned i = 0; i < length_; ++i) {
    if (const char* entity = entityOf(text_[i])) {
      escaped += entity;
    } else {
      escaped += text_[i];
    }
  }
  return escaped;
}

void String::splitIntoChunks(std::vector<String>& out, unsigned chunkLength,
                             bool clearFirst) const {
  if (clearFirst) out.clear();
  if (chunkLength == 0) return;
  for (unsigned from = 0; from < length_; from += chunkLength) {
    out.push_back(substring(from, std::min(chunkLength, length_ - from)));
  }
}

String operator+(const String& left, const char* right) {
  String local(left);
  local += right;
  local.protect();
  return String(local);
}

String operator+(const String& left, const String& right) {
  return left + static_cast<const char*>(right);
}

String operator+(const char* left, const String& right) {
  String local(left);
  local += right;
  local.protect();
  return String(local);
}

String operator+(const String& left, char right) {
  String local(left);
  local += right;
  local.protect();
  return String(local);
}

String operator+(char left, const String& right) {
  String local(left);
  local += right;
  local.protect();
  return String(local);
}

FieldCursor::FieldCursor(const String& text, char delimiter) : text_(&text), delimiter_(delimiter) {
  reset();
}

void FieldCursor::reset() {
  count_ = 0;
  position_ = 0;
  if (delimiter_ == ' ') {
    while (position_ < text_->getLength() && isSpace((*text_)[position_])) ++position_;
  }
  findFieldEnd();
}

void FieldCursor::findFieldEnd() {
  const String& text = *text_;
  fieldEnd_ = position_;
  if (delimiter_ == ' ') {
    while (fieldEnd_ < text.getLength() && !isSpace(text[fieldEnd_])) ++fieldEnd_;
  } else {
    while (fieldEnd_ < text.getLength() && text[fieldEnd_] != delimiter_) ++fieldEnd_;
  }
}

String FieldCursor::getField() const {
  if (atEnd()) return String();
  return text_->substring(position_, fieldEnd_ - position_);
}

void FieldCursor::next() {
  const String& text = *text_;
  if (position_ < text.getLength()) ++count_;
  position_ = fieldEnd_;
  if (delimiter_ == ' ') {
    while (position_ < text.getLength() && isSpace(text[position_])) ++position_;
  } else if (position_ < text.getLength()) {
    ++position_;
  }
  findFieldEnd();
}

void FieldCursor::collectFields(std::vector<String>& out) {
  for (; !atEnd(); next()) out.push_back(getField());
}

UTF8Character::UTF8Character(const String* text) : text_(text) { first(); }

void UTF8Character::first() {
  position_ = 0;
  next();
}

void UTF8Character::next() {
  const unsigned length = text_->getLength();
  if (position_ >= length) {
    character_ = "";
    return;
  }
  const unsigned n = std::max(1U, leadingOnes((*text_)[position_]));
  const unsigned count = position_ + n >= length ? length - position_ : n;
  character_.assign(static_cast<const char*>(*text_) + position_, count);
  position_ += count;
}

}  // namespace BRSearchUtil
