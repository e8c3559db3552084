#pragma once

#include <string_view>

#include "searchutil/base/StreamInterface.h"
#include "searchutil/base/String.h"

// The small pieces that every writer of doc-set XML shares: raw markup, the
// stream checks that turn a recorded stream error into EQXIOException, and the
// rules that keep caller and reply text from breaking the document.
namespace docsetxml {

// Writes markup bytes as they stand.
template <unsigned N>
void put(BRSearchUtil::StreamInterface& stream, const char (&markup)[N]) {
  stream.write(markup, N - 1);
}
inline void put(BRSearchUtil::StreamInterface& stream, std::string_view markup) {
  stream.write(markup.data(), static_cast<unsigned>(markup.size()));
}
inline void put(BRSearchUtil::StreamInterface& stream, const BRSearchUtil::String& text) {
  stream.write(text);
}

// Throws EQXIOException context + the recorded code's name when the stream
// holds an error; context is "Unable to write stream: " or the like.
void checkStream(BRSearchUtil::StreamInterface& stream, const char* context);
// Flushes, then checks with "Unable to flush stream: ".
void flushStream(BRSearchUtil::StreamInterface& stream);

// True when the text is well-formed UTF-8 of characters that XML allows:
// no control bytes other than tab, line feed and carriage return, no NUL, no
// surrogates, no U+FFFE or U+FFFF.
bool isXMLText(const BRSearchUtil::String& text);

// Writes text that should already be XML content (token-stream text, values
// read back from a reply) so that the document stays well-formed: a '<', an
// '&' that does not begin a reference, and the '>' of "]]>" become entities.
// Content that was well-formed is written byte for byte. The text must pass
// isXMLText.
void writeContent(BRSearchUtil::StreamInterface& stream, const BRSearchUtil::String& text);

}  // namespace docsetxml
