/*
 * Reads a text file in blocks and converts them to UTF-8 through one decoder. The constructor
 * reads a first sample to settle the encoding and drops the mark; next hands out that sample
 * before it reads on from the file.
 */
#include "platform/doc2text/PlainTextReader.h"

#include <array>

namespace doc2text {
namespace {

constexpr size_t kSampleSize = 65536;

// The byte-order mark is not part of the text.
size_t markLength(std::string_view head, const std::string& encoding) {
  struct Mark {
    std::string_view encoding;
    std::string_view bytes;
  };
  static constexpr std::array<Mark, 5> marks{{
      {"UTF-8", "\xEF\xBB\xBF"},
      {"UTF-16LE", "\xFF\xFE"},
      {"UTF-16BE", "\xFE\xFF"},
      {"UTF-32LE", std::string_view("\xFF\xFE\0\0", 4)},
      {"UTF-32BE", std::string_view("\0\0\xFE\xFF", 4)},
  }};
  for (const Mark& mark : marks) {
    // The mark must fit the chosen encoding: FF FE 00 00 loses four bytes as UTF-32LE but two as
    // UTF-16LE.
    if (mark.encoding == encoding && head.substr(0, mark.bytes.size()) == mark.bytes)
      return mark.bytes.size();
  }
  return 0;
}

}  // namespace

PlainTextReader::PlainTextReader(const std::string& path, const std::string& encoding)
    : file_(path) {
  head_.resize(kSampleSize);
  head_.resize(file_.readFully(head_.data(), head_.size()));
  std::string chosen = encoding.empty() ? guessEncoding(head_) : encoding;
  head_.erase(0, markLength(head_, chosen));
  decoder_ = std::make_unique<TextDecoder>(chosen);
}

bool PlainTextReader::next(std::string& out) {
  if (ended_) return false;
  std::string bytes;
  if (!head_.empty()) {
    // The swap empties head_, so later calls go to the file.
    bytes.swap(head_);
  } else {
    bytes.resize(kSampleSize);
    bytes.resize(file_.read(bytes.data(), bytes.size()));
  }
  size_t start = out.size();
  if (bytes.empty()) {
    ended_ = true;
    decoder_->finish(out);
    // If finish still adds text, this call answers true and the next one false through ended_.
    return out.size() > start;
  }
  decoder_->decode(bytes, out);
  return true;
}

}  // namespace doc2text
