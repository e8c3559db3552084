#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lingkit {

// Extracts the text of an HTML document while it is read, without building a
// tree and without network access. Script and style content, comments and
// markup are dropped; character references are decoded; the start and end of
// every element that is not inline (p, div, td, br, ...) is written as a line
// feed so that words of neighbouring blocks stay apart. Broken and deeply
// nested markup is read leniently, never fatally, and the parser reports
// nothing of it: not to standard error and not to libxml2 error handlers that
// the host process installed. During a call, the calling thread's libxml2
// error handlers drop everything (the reader and the sink run inside it);
// they are the host's again when the call returns.
//
// Usable on its own (a text-extraction program uses exactly this class) and
// from any thread; one call parses one document on the calling thread.
class HtmlTextReader {
 public:
  // Fills the buffer with up to size bytes of the document; 0 at its end.
  using Reader = std::function<size_t(char* buffer, size_t size)>;
  // Receives the next piece of text, in UTF-8; answers false to stop early.
  using Sink = std::function<bool(std::string_view text)>;

  // Reads the whole document through reader and hands its text to sink.
  // encoding names the document's character set (for example "windows-1252");
  // empty lets the parser use the byte-order mark or the document's own
  // declaration, UTF-8 by default. An exception thrown by reader or sink stops
  // the parse and leaves this call unchanged.
  static void parse(const Reader& reader, const Sink& sink, const std::string& encoding = {});
};

}  // namespace lingkit
