#pragma once

#include <memory>
#include <string>

#include "platform/doc2text/DocumentReader.h"
#include "platform/doc2text/InputFile.h"
#include "platform/doc2text/TextEncoding.h"

namespace doc2text {

// A plain text file in any character set, converted to UTF-8 as it is read.
// The character set is the one given (from a byte-order mark) or, failing
// that, the one its first 64 KB suggest. Plain text has no properties.
class PlainTextReader : public DocumentReader {
 public:
  PlainTextReader(const std::string& path, const std::string& encoding);
  bool next(std::string& out) override;

 private:
  InputFile file_;
  std::string head_;  // the sample read for detection, handed out first
  std::unique_ptr<TextDecoder> decoder_;
  bool ended_ = false;
};

}  // namespace doc2text
