/*
 * Feeds in-memory documents through the language identifier and gathers what comes out as plain
 * values that tests can compare. readDocument wraps the bytes in a StringStream, sets the names
 * the caller gave and hands the identifier to readAll, which passes each segment on to
 * collectTokens. A Token holds its own strings, so it outlives the segment and the analysis
 * objects it was filled from. One Kit, built on the first call of kit(), serves all of these
 * readers.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/linguistics/ByteStream.h"
#include "platform/linguistics/CaseNormalization.h"
#include "platform/linguistics/Configuration.h"
#include "platform/linguistics/DocumentAnalysis.h"
#include "platform/linguistics/DocumentProperties.h"
#include "platform/linguistics/FileAccessor.h"
#include "platform/linguistics/LanguageIdentifier.h"
#include "platform/linguistics/Platform.h"
#include "platform/linguistics/ResourceLocation.h"
#include "platform/linguistics/Segment.h"
#include "platform/linguistics/WordStemming.h"

namespace kittest {

// Bytes handed out in reads of at most `step` bytes; optionally fails once
// `failAfter` bytes were read.
class StringStream : public lingkit::ByteStream {
 public:
  explicit StringStream(std::string bytes, size_t step = 4096)
      : bytes_(std::move(bytes)), step_(step) {}
  size_t read(char* buffer, size_t size) override {
    // With the default npos this does not fire. With failAfter at 100000, the first 100000 bytes
    // are still delivered and the read after them throws.
    if (position_ >= failAfter) throw std::runtime_error("source failed");
    // The smallest of the four limits wins, and the result is 0 once all bytes are out. The check
    // above keeps failAfter - position_ from wrapping below zero.
    size_t n = std::min({size, step_, bytes_.size() - position_, failAfter - position_});
    std::copy_n(bytes_.data() + position_, n, buffer);
    position_ += n;
    return n;
  }
  void rewind() { position_ = 0; }
  size_t failAfter = std::string::npos;

 private:
  std::string bytes_;
  size_t step_;
  size_t position_ = 0;
};

struct Token {
  std::u16string text;
  uint64_t start;
  uint64_t end;
  std::vector<std::u16string> variants;
  bool operator==(const Token&) const = default;
};

// The bundled kit, as one caller process holds it.
struct Kit {
  // Members are built in this order and need the earlier ones: the platform takes the accessor,
  // and both configurations take the platform.
  lingkit::FileAccessor accessor{lingkit::bundledResourceDirectory()};
  lingkit::Platform platform{accessor};
  lingkit::Configuration std{platform, "std"};
  lingkit::Configuration expanded{platform, "expanded"};
};

inline const Kit& kit() {
  static const Kit* shared = new Kit;  // shared by the tests, never torn down
  return *shared;
}

// Appends every token of a segment, with its variants.
inline void collectTokens(const lingkit::Segment& segment, std::vector<Token>& tokens) {
  lingkit::WordSegmentation words(kit().std, segment);
  lingkit::DocumentAnalysis analysis(kit().std, segment, words);
  lingkit::CaseNormalization lower(kit().std, analysis);
  lingkit::WordStemming stemming(kit().std, analysis, lower);
  for (const lingkit::Unit& unit : analysis.units())
    for (size_t item = unit.firstItem; item < unit.firstItem + unit.itemCount; ++item) {
      auto entries = stemming.entries(item);
      Token token{std::u16string(entries[0].text), entries[0].start, entries[0].end, {}};
      // Entry 0 is the word itself and gives the text and offsets. This loop visits it too, so
      // accepts alone decides what counts as a variant.
      for (const lingkit::Entry& entry : entries)
        if (stemming.accepts(entry)) token.variants.emplace_back(entry.text);
      tokens.push_back(std::move(token));
    }
}

// What one pass over a document gave.
struct Reading {
  std::vector<Token> tokens;
  std::string language, encoding, format;
  lingkit::DocumentProperties properties;
  size_t segments = 0;
};

// Reads the identifier's current document to its end.
inline void readAll(lingkit::LanguageIdentifier& identifier, Reading& reading) {
  lingkit::Segment segment;
  while (identifier.nextSegment()) {
    identifier.fillSegment(segment);
    ++reading.segments;
    // The first segment with a detected language names the whole document; later ones only add
    // tokens and raise the count.
    if (reading.language.empty() && !segment.detectedLanguages.empty()) {
      reading.language = segment.detectedLanguages.front();
      reading.encoding = segment.encoding;
      reading.format = segment.format;
    }
    collectTokens(segment, reading.tokens);
  }
}

// Reads a whole document; the names left empty are detected.
inline Reading readDocument(const std::string& bytes, const std::string& language = "",
                            const std::string& encoding = "", const std::string& format = "",
                            size_t step = 4096) {
  StringStream stream(bytes, step);
  lingkit::LanguageIdentifier identifier(kit().std, kit().platform, stream);
  Reading reading;
  identifier.reset();
  if (!encoding.empty()) identifier.setEncoding(encoding);
  if (!format.empty()) identifier.setFormat(format);
  if (!language.empty()) identifier.setLanguage(language);
  // With all three names given, nothing is registered and reading.properties stays as constructed.
  // One empty name is enough to have the scores recorded, as in readDocument(text, "english").
  if (language.empty() || encoding.empty() || format.empty())
    identifier.registerProperties(&reading.properties);
  readAll(identifier, reading);
  return reading;
}

inline std::vector<std::u16string> texts(const std::vector<Token>& tokens) {
  std::vector<std::u16string> out;
  out.reserve(tokens.size());
  for (const Token& token : tokens) out.push_back(token.text);
  return out;
}

}  // namespace kittest
