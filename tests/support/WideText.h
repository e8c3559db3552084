#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// Text as UTF-16 in the given byte order, without a byte-order mark, as some
// editors save it.
inline std::string utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The sentence on as many lines as it takes to reach `units` code units.
inline std::u16string repeatedLines(std::u16string_view sentence, size_t units) {
  std::u16string text;
  while (text.size() < units) text.append(sentence).append(u"\n");
  return text;
}

}  // namespace testsupport
