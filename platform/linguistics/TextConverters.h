#pragma once

#include <memory>
#include <string>
#include <string_view>

struct UConverter;
struct UNormalizer2;

namespace lingkit {

// Unicode normalization applied by a UnicodeToX converter.
enum class NormalizationForm { nfc, nfkc };

// Writes UTF-16 text into one of the kit's encodings ("utf_16" gives native
// UTF-16 units, "utf_8" UTF-8, any other name of the kit's table its own
// bytes), after normalizing it. Characters the encoding lacks become its
// substitute. Fails with KitError encodingNotSupported for an unknown name.
// One owner, one thread.
class UnicodeToX {
 public:
  UnicodeToX(std::string_view encoding, NormalizationForm form);
  ~UnicodeToX();
  UnicodeToX(const UnicodeToX&) = delete;
  UnicodeToX& operator=(const UnicodeToX&) = delete;

  void setNormalization(NormalizationForm form);
  // Appends text, normalized and encoded, to out.
  void append(std::u16string_view text, std::string& out);
  // A single blank (U+0020) in the encoding.
  const std::string& separator() const noexcept { return separator_; }

 private:
  enum class Target { utf16, utf8, other };
  struct Closer {
    void operator()(UConverter* converter) const;
  };
  void encode(std::u16string_view text, std::string& out);

  Target target_;
  std::unique_ptr<UConverter, Closer> converter_;
  const UNormalizer2* normalizer_ = nullptr;
  std::u16string normalized_;
  std::string separator_;
};

// Reads bytes of one of the kit's encodings into UTF-16; invalid bytes become
// U+FFFD. Fails with KitError encodingNotSupported for an unknown name. One
// owner, one thread.
class XToUnicode {
 public:
  explicit XToUnicode(std::string_view encoding);
  ~XToUnicode();
  XToUnicode(const XToUnicode&) = delete;
  XToUnicode& operator=(const XToUnicode&) = delete;

  // Replaces out with the text of bytes.
  void convert(std::string_view bytes, std::u16string& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lingkit
