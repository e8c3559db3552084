#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linguistics/EncodingTable.h"
#include "platform/linguistics/Segment.h"

namespace lingkit {

class ByteStream;
class Configuration;
class DocumentProperties;
class HtmlPump;
class LanguageTools;
class Platform;
class TextDecoder;
struct LanguageRow;

// Reads one document at a time from a ByteStream and delivers its text in
// bounded segments (about 16,000 UTF-16 units), with the language, encoding
// and format that the caller set or that detection found.
//
// Per document: reset(); optionally setEncoding / setFormat / setLanguage
// (the values the caller knows); optionally registerProperties (asks for
// detection of every value that was not set); then nextSegment() until it
// answers false. Unset values without detection read as "utf_8",
// "plaintext" and "english".
//
// Detection: the encoding from a byte-order mark, valid UTF-8, or the
// statistical detectors, on the first 16 KB; the format "html" when the text
// starts with markup; the language from the first segment that holds text.
// Text in a language the table lacks is "<default_language>". A leading
// byte-order mark is never part of the text. HTML is read as its text
// without script or style.
//
// Segments end at white space where the text allows, so their boundaries, and
// so the words, depend only on the text and never on how the stream cuts its
// reads. Memory stays bounded however long the document is. The identifier
// keeps its word breakers, stemmers and stem caches from one document to the
// next, so reusing it is cheap. One thread at a time; the ByteStream, the
// configuration and the platform must outlive it.
//
// Fails with KitError: encodingNotSupported, unknownFormat and
// languageNotSupported for names outside the kit's tables (at the set call),
// encodingConversionFailure and resourceLoadFailure while reading. Whatever
// the ByteStream throws passes through nextSegment() unchanged.
class LanguageIdentifier {
 public:
  LanguageIdentifier(const Configuration& configuration, const Platform& platform,
                     ByteStream& stream);
  ~LanguageIdentifier();
  LanguageIdentifier(const LanguageIdentifier&) = delete;
  LanguageIdentifier& operator=(const LanguageIdentifier&) = delete;

  const Platform& platform() const noexcept { return platform_; }

  // Back to the neutral state: no document, nothing set, no detection.
  void reset();
  void setEncoding(std::string_view name);
  void setFormat(std::string_view name);
  void setLanguage(std::string_view name);
  // Turns detection on and names where to put what it finds. The identifier
  // writes to it once, while the first segment with text is read, and drops
  // the pointer then; registerProperties(nullptr) drops it earlier.
  void registerProperties(DocumentProperties* properties);

  // Moves to the next segment of the document; false at its end.
  bool nextSegment();
  // Copies the current segment into out (KitError assertionFailure when
  // there is none).
  void fillSegment(Segment& out) const;
  // Drops every segment not yet delivered: the document counts as read.
  void discardSegments();

 private:
  void begin();
  void readPrefix();
  void chooseEncoding();
  void chooseFormat();
  bool fillPending();
  bool decodeMore();
  size_t cutPoint() const;
  void decideLanguage(std::u16string_view text);
  void reportProperties(const std::string& language, double score,
                        const std::vector<std::string>& others);
  LanguageTools& toolsFor(const LanguageRow& row);
  size_t readStream(char* buffer, size_t size);

  enum class Phase { idle, reading, ended };

  const Configuration& configuration_;
  const Platform& platform_;
  ByteStream& stream_;

  std::optional<std::string> givenEncoding_;
  std::optional<std::string> givenFormat_;
  const LanguageRow* givenLanguage_ = nullptr;
  bool detect_ = false;
  DocumentProperties* properties_ = nullptr;

  Phase phase_ = Phase::idle;
  std::string prefix_;
  size_t prefixRead_ = 0;
  bool streamEnded_ = false;
  bool inputEnded_ = false;
  EncodingChoice encoding_;
  std::string format_;
  const LanguageRow* language_ = nullptr;
  bool languageDecided_ = false;
  std::vector<std::string> detected_;

  std::unique_ptr<TextDecoder> decoder_;
  std::unique_ptr<HtmlPump> pump_;
  std::vector<char> bytes_;
  std::string html_;
  std::u16string pending_;
  uint64_t offset_ = 0;
  bool haveSegment_ = false;
  Segment segment_;
  std::map<const LanguageRow*, std::unique_ptr<LanguageTools>> tools_;
};

}  // namespace lingkit
