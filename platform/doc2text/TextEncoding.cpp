/*
 * Guesses character sets with uchardet and converts text to UTF-8 with iconv. TextDecoder holds
 * one iconv handle for its lifetime and carries unconverted bytes from one decode() call to the
 * next, so finish() has to be called after the last piece.
 */
#include "platform/doc2text/TextEncoding.h"

#include <iconv.h>
#include <uchardet/uchardet.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct DetectorDeleter {
  void operator()(uchardet* detector) const { uchardet_delete(detector); }
};

iconv_t asConverter(void* converter) { return static_cast<iconv_t>(converter); }

}  // namespace

std::string guessEncoding(std::string_view sample) {
  std::unique_ptr<uchardet, DetectorDeleter> detector(uchardet_new());
  if (!detector) return "UTF-8";
  uchardet_handle_data(detector.get(), sample.data(), sample.size());
  uchardet_data_end(detector.get());
  std::string name = uchardet_get_charset(detector.get());
  // ASCII is a subset of UTF-8, so the wider name also covers other characters that appear after
  // the sample.
  if (name.empty() || name == "ASCII") return "UTF-8";
  return name;
}

TextDecoder::TextDecoder(const std::string& encoding) {
  iconv_t converter = iconv_open("UTF-8", encoding.c_str());
  // iconv_open reports failure as the handle (iconv_t)-1.
  if (reinterpret_cast<std::intptr_t>(converter) == -1)
    throw Failure(ExitCode::kUnsupported, "unknown character set " + encoding);
  converter_ = converter;
}

// Runs only after a constructor that succeeded, so the handle is a valid one here.
TextDecoder::~TextDecoder() { iconv_close(asConverter(converter_)); }

void TextDecoder::decode(std::string_view bytes, std::string& out) {
  pending_.append(bytes);
  char* in = pending_.data();
  size_t inLeft = pending_.size();
  char block[16384];
  while (inLeft > 0) {
    char* target = block;
    size_t outLeft = sizeof(block);
    size_t result = iconv(asConverter(converter_), &in, &inLeft, &target, &outLeft);
    // Saved at once, because the append below may allocate and change errno.
    int error = errno;
    out.append(block, static_cast<size_t>(target - block));
    if (result != static_cast<size_t>(-1)) break;
    // Skips one byte and tries again: in UTF-8, the bytes 61 FF 62 become a, U+FFFD, b.
    if (error == EILSEQ) {
      out += kReplacement;
      ++in;
      --inLeft;
    } else if (error == EINVAL) {
      break;  // an incomplete sequence: wait for the next piece
    } else if (error != E2BIG) {
      throw Failure(ExitCode::kDamaged, "character conversion failed");
    }
  }
  // iconv has advanced past what it converted; the inLeft bytes at the end are kept for the next
  // call.
  pending_.erase(0, pending_.size() - inLeft);
}

void TextDecoder::finish(std::string& out) {
  if (!pending_.empty()) out += kReplacement;
  pending_.clear();
}

}  // namespace doc2text
