#pragma once

#include <string>
#include <string_view>

namespace lingkit {

// How a document's bytes are to be read: the kit's name of the encoding
// (one of the names callers know, such as "utf_8" or "cp_1252"), the
// character set that decodes it, and the length of a byte-order mark to skip.
struct EncodingChoice {
  std::string name;
  std::string charset;
  size_t markLength = 0;
  bool fromMark = false;  // the byte-order mark decided it
};

// The kit's encodings. Kit names outside the table fail with KitError
// encodingNotSupported.
class EncodingTable {
 public:
  // The character set of a kit name, for the decoder and the HTML reader.
  static std::string charsetOf(std::string_view name);
  // The encoding that the caller named; a byte-order mark at the start of the
  // bytes decides between the byte orders of a Unicode encoding.
  static EncodingChoice given(std::string_view name, std::string_view start);
  // The encoding found for the start of a document (the whole document when
  // complete): byte-order mark, then the zero bytes of mostly Latin UTF-16
  // and UTF-32, then valid UTF-8, then the statistical detectors; cp_1252
  // when none of them gives a name of the table.
  static EncodingChoice detect(std::string_view start, bool complete);
  // The kit name of a character-set name that a detector reports, or empty.
  static std::string_view nameOfCharset(std::string_view charset);
};

}  // namespace lingkit
