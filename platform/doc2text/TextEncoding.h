#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace doc2text {

// The character set of a sample of text, as a name that iconv knows; UTF-8
// for pure ASCII and when the sample shows nothing better.
std::string guessEncoding(std::string_view sample);

// Converts a stream of text in some character set to UTF-8, piece by piece.
// A sequence cut between two pieces is kept for the next one; bytes that are
// not valid in the character set become U+FFFD.
class TextDecoder {
 public:
  // Throws Failure(kUnsupported) when iconv does not know the encoding.
  explicit TextDecoder(const std::string& encoding);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Appends the UTF-8 of bytes (after any bytes held back) to out.
  void decode(std::string_view bytes, std::string& out);
  // Ends the stream: an incomplete sequence left becomes U+FFFD.
  void finish(std::string& out);

 private:
  void* converter_;
  std::string pending_;
};

}  // namespace doc2text
