#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace com::brindle::bedrock::util {

// The host framework's string: UTF-16 text that may also be null. It is made
// implicitly from u"..." literals, from UTF-8 text and from nullptr, so that
// framework-facing calls accept any of them, and it reads back as UTF-8.
// Ill-formed UTF-8 or UTF-16 converts to U+FFFD. A plain value; not thread-safe
// beyond what a std::u16string is.
class FrameworkString {
 public:
  FrameworkString() = default;  // empty, not null
  FrameworkString(std::nullptr_t) : null_(true) {}
  FrameworkString(const char16_t* text);  // a null pointer gives the null string
  FrameworkString(const char* utf8);      // a null pointer gives the null string
  FrameworkString(const std::string& utf8);
  FrameworkString(std::u16string text) : text_(std::move(text)) {}

  static FrameworkString FromUtf8(std::string_view utf8);

  bool IsNull() const { return null_; }
  bool IsEmpty() const { return text_.empty(); }  // true for the null string too
  const std::u16string& Utf16() const { return text_; }
  std::string ToUtf8() const;  // empty for the null string

  // A hash of the UTF-16 units that stays the same from run to run, so that
  // values equal by == hash alike; the null string hashes to 0.
  std::int32_t GetHashCode() const;

  friend bool operator==(const FrameworkString& a, const FrameworkString& b) {
    return a.null_ == b.null_ && a.text_ == b.text_;
  }

 private:
  std::u16string text_;
  bool null_ = false;
};

}  // namespace com::brindle::bedrock::util

template <>
struct std::hash<com::brindle::bedrock::util::FrameworkString> {
  std::size_t operator()(const com::brindle::bedrock::util::FrameworkString& s) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(s.GetHashCode()));
  }
};
