#pragma once

#include <string>
#include <string_view>

namespace doc2text {

// Turns UTF-8, given in pieces that may cut a character in two, into
// UTF-16 little-endian bytes. Malformed input becomes U+FFFD.
class Utf16Encoder {
 public:
  // Appends the UTF-16 of text (after any bytes held back) to out.
  void encode(std::string_view text, std::string& out);
  // Ends the text: a character left incomplete becomes U+FFFD.
  void finish(std::string& out);

 private:
  std::string pending_;
};

}  // namespace doc2text
