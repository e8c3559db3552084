#pragma once

#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace lingkit {

// Decodes a byte stream of one character set into UTF-16, piece by piece: a
// character cut between two pieces is completed by the next one, so the
// result never depends on where the pieces were cut. Invalid bytes become
// U+FFFD. One owner, one thread. Opening an unknown character set fails with
// KitError encodingNotSupported.
class TextDecoder {
 public:
  explicit TextDecoder(const std::string& charset);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Appends the decoded text of bytes to out; last completes the stream (a
  // cut-off character at its end becomes U+FFFD).
  void decode(std::string_view bytes, bool last, std::u16string& out);
  void reset();

 private:
  struct Closer {
    void operator()(UConverter* converter) const;
  };
  std::unique_ptr<UConverter, Closer> converter_;
};

}  // namespace lingkit
