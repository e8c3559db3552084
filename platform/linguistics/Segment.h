#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lingkit {

class LanguageTools;

// One bounded piece of a document's text, as a LanguageIdentifier delivers it.
// Pieces end at white space where the text allows, so words stay whole; a word
// longer than a whole piece is cut and comes out in parts. Offsets count in
// UTF-16 units through the whole document, so they run on across pieces.
// A plain value: copy it freely. Its tools belong to the identifier that filled
// it and stay valid while that identifier lives.
struct Segment {
  std::u16string text;
  uint64_t offset = 0;  // document offset of text[0]
  std::string language;
  std::string encoding;
  std::string format;
  // Languages that detection found for the document, best first (the given
  // language when the caller named one).
  std::vector<std::string> detectedLanguages;
  LanguageTools* tools = nullptr;
};

}  // namespace lingkit
