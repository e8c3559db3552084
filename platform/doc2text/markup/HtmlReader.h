#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/doc2text/DocumentReader.h"

namespace lingkit {
class HtmlPump;
}

namespace doc2text {

// The text of an HTML document, streamed through the linguistic kit's HTML
// reader; its properties are the title and the author, description and
// keywords meta elements. The bytes come from a source that can be opened
// again (a file, or the output of a converter held in memory).
class HtmlReader : public DocumentReader {
 public:
  using Source = std::function<size_t(char* buffer, size_t size)>;
  using SourceFactory = std::function<Source()>;

  // encoding: the document's character set when known from outside; empty
  // lets the byte-order mark, the document's declaration or a guess decide.
  HtmlReader(SourceFactory open, std::string encoding);
  ~HtmlReader() override;

  bool next(std::string& out) override;
  Properties properties() override;

  // A factory for a file, and one for bytes in memory.
  static SourceFactory fileSource(const std::string& path);
  static SourceFactory memorySource(const std::shared_ptr<const std::string>& bytes);

  // The character set to hand to the parser for a document that starts with
  // head: nothing when it has a byte-order mark, else the given one, nothing
  // when the document declares its own, otherwise a guess from head.
  static std::string chooseEncoding(const std::string& head, const std::string& given);

 private:
  SourceFactory open_;
  std::string encoding_;
  std::unique_ptr<lingkit::HtmlPump> pump_;
};

}  // namespace doc2text
