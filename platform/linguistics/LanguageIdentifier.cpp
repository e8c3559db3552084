/*
 * Turns a byte stream into segments of UTF-16 text labelled with encoding, format and language.
 * The first nextSegment() runs begin(), which reads a prefix, settles encoding and format from it
 * and sets up the decoder, with an HtmlPump in front for HTML. Each call then refills pending_
 * through decodeMore(), cuts a segment off its front and advances offset_. With detection on, the
 * language waits for the first segment that holds more than white space. Encoding, format and
 * language must be set before the first call, because begin() takes them up once per document.
 */
#include "platform/linguistics/LanguageIdentifier.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/linguistics/ByteStream.h"
#include "platform/linguistics/DocumentProperties.h"
#include "platform/linguistics/HtmlPump.h"
#include "platform/linguistics/KitError.h"
#include "platform/linguistics/LanguageScorer.h"
#include "platform/linguistics/LanguageTools.h"
#include "platform/linguistics/Platform.h"
#include "platform/linguistics/TextDecoder.h"

namespace lingkit {
namespace {

constexpr size_t prefixBytes = 16384;
constexpr size_t readBytes = 16384;
// Counted in UTF-16 code units, not bytes or characters.
constexpr size_t segmentUnits = 16384;
constexpr size_t shortestCut = segmentUnits / 2;
constexpr std::string_view plaintext = "plaintext";
constexpr std::string_view html = "html";
constexpr std::string_view neutralEncoding = "utf_8";
constexpr std::string_view neutralLanguage = "english";
constexpr std::array<std::string_view, 2> formats{plaintext, html};
// Markup that a document starting with '<' must contain to be read as HTML.
constexpr std::array<std::string_view, 8> htmlMarkers{"<!doctype html", "<html", "<head", "<body",
                                                      "<title",         "<meta", "<div",  "<p>"};

// Whether a segment may end after this unit: white space, or the end of a
// sentence in a script written without spaces.
bool endsPiece(char16_t unit) {
  if (unit == u' ' || unit == u'\n') return true;
  // Other ASCII, the full stop included, never ends a piece. A surrogate is half a character, so
  // its properties cannot be looked up alone.
  if (unit < 0x80 || U16_IS_SURROGATE(unit)) return unit == u'\t' || unit == u'\r';
  // From U+3000 on, sentence marks count as well: the ideographic full stop U+3002 ends a piece
  // although no space follows it.
  return u_isUWhiteSpace(unit) ||
         (unit >= 0x3000 && u_hasBinaryProperty(unit, UCHAR_TERMINAL_PUNCTUATION));
}

bool hasText(std::u16string_view text) {
  for (size_t i = 0; i < text.size();) {
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    if (!u_isUWhiteSpace(c)) return true;
  }
  return false;
}

// Writes one byte per unit. Other characters become '?', which occurs in no marker and so cannot
// cause a false match.
std::string lowerAscii(std::u16string_view text) {
  std::string lowered;
  lowered.reserve(text.size());
  for (char16_t unit : text)
    lowered.push_back(
        unit < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(unit))) : '?');
  return lowered;
}

// Both conditions are needed: " <p>Hi" passes, while "<note>Hi" starts with '<' but holds no
// marker and stays plain text.
bool looksLikeHtml(std::u16string_view start) {
  size_t first = start.find_first_not_of(u" \t\r\n\uFEFF");
  if (first == std::u16string_view::npos || start[first] != u'<') return false;
  std::string lowered = lowerAscii(start.substr(first, 4096));
  return std::any_of(htmlMarkers.begin(), htmlMarkers.end(), [&](std::string_view marker) {
    return lowered.find(marker) != std::string::npos;
  });
}

}  // namespace

LanguageIdentifier::LanguageIdentifier(const Configuration& configuration, const Platform& platform,
                                       ByteStream& stream)
    : configuration_(configuration), platform_(platform), stream_(stream), bytes_(readBytes) {}

LanguageIdentifier::~LanguageIdentifier() = default;

void LanguageIdentifier::reset() {
  // The pump goes first: its destructor joins the helper thread, whose byte source uses prefix_
  // and the stream state cleared below. The tools_ cache is kept for the next document.
  pump_.reset();
  givenEncoding_.reset();
  givenFormat_.reset();
  givenLanguage_ = nullptr;
  detect_ = false;
  properties_ = nullptr;
  phase_ = Phase::idle;
  prefix_.clear();
  prefixRead_ = 0;
  streamEnded_ = inputEnded_ = false;
  language_ = nullptr;
  languageDecided_ = false;
  detected_.clear();
  html_.clear();
  pending_.clear();
  offset_ = 0;
  haveSegment_ = false;
}

void LanguageIdentifier::setEncoding(std::string_view name) {
  EncodingTable::charsetOf(name);  // refuses names outside the table
  givenEncoding_ = std::string(name);
}

void LanguageIdentifier::setFormat(std::string_view name) {
  if (std::find(formats.begin(), formats.end(), name) == formats.end())
    throw KitError(KitErrorCode::unknownFormat, "unknown format: " + std::string(name));
  givenFormat_ = std::string(name);
}

void LanguageIdentifier::setLanguage(std::string_view name) {
  const LanguageRow* row = platform_.find(name);
  if (row == nullptr)
    throw KitError(KitErrorCode::languageNotSupported,
                   "language not supported: " + std::string(name));
  givenLanguage_ = row;
}

// Registering turns detection on; passing nullptr drops the pointer but does not turn detection
// off again.
void LanguageIdentifier::registerProperties(DocumentProperties* properties) {
  properties_ = properties;
  if (properties != nullptr) detect_ = true;
}

bool LanguageIdentifier::nextSegment() {
  if (phase_ == Phase::idle) begin();
  haveSegment_ = false;
  if (phase_ == Phase::ended || !fillPending()) {
    phase_ = Phase::ended;
    return false;
  }
  size_t cut = cutPoint();
  segment_.text.assign(pending_, 0, cut);
  pending_.erase(0, cut);
  segment_.offset = offset_;
  offset_ += cut;
  // A segment of white space alone leaves the decision to a later one and is labelled with the
  // language set so far, or the neutral one.
  if (!languageDecided_ && hasText(segment_.text)) decideLanguage(segment_.text);
  const LanguageRow& row = language_ != nullptr ? *language_ : *platform_.find(neutralLanguage);
  segment_.language = row.name;
  segment_.encoding = encoding_.name;
  segment_.format = format_;
  segment_.detectedLanguages = detected_;
  segment_.tools = &toolsFor(row);
  haveSegment_ = true;
  return true;
}

void LanguageIdentifier::fillSegment(Segment& out) const {
  if (!haveSegment_) throw KitError(KitErrorCode::assertionFailure, "no current segment");
  out = segment_;
}

// After this nextSegment() answers false until reset() puts the phase back to idle.
void LanguageIdentifier::discardSegments() {
  pump_.reset();
  pending_.clear();
  haveSegment_ = false;
  phase_ = Phase::ended;
}

void LanguageIdentifier::begin() {
  phase_ = Phase::reading;
  // The order matters: the encoding is judged from the prefix, and the format from the prefix
  // decoded in that encoding.
  readPrefix();
  chooseEncoding();
  prefixRead_ = encoding_.markLength;
  chooseFormat();
  if (givenLanguage_ != nullptr)
    language_ = givenLanguage_;
  else if (!detect_)
    language_ = platform_.find(neutralLanguage);
  if (language_ != nullptr) detected_ = {language_->name};
  // With detection on this stays open even for a named language, because decideLanguage() must
  // still score the text and report it.
  languageDecided_ = !detect_;
  if (format_ == html) {
    // An empty charset lets the parser go by the mark it will read itself. If the caller named the
    // encoding, the charset is passed on.
    std::string charset = encoding_.fromMark && !givenEncoding_ ? std::string() : encoding_.charset;
    pump_ = std::make_unique<HtmlPump>(
        [this](char* buffer, size_t size) { return readStream(buffer, size); }, charset);
    prefixRead_ = 0;  // the HTML reader reads the byte-order mark itself
  }
  // The pump delivers UTF-8 whatever the document's own encoding was.
  std::string charset = format_ == html ? "UTF-8" : encoding_.charset;
  decoder_ = std::make_unique<TextDecoder>(charset);
}

void LanguageIdentifier::readPrefix() {
  prefix_.resize(prefixBytes);
  size_t filled = 0;
  // A stream may deliver less than asked, so only a zero ends the loop early. A document of 100
  // bytes sets streamEnded_; one of exactly 16384 fills the prefix first, and its end is still
  // unknown when the encoding is chosen.
  while (filled < prefixBytes) {
    size_t got = stream_.read(prefix_.data() + filled, prefixBytes - filled);
    if (got == 0) {
      streamEnded_ = true;
      break;
    }
    filled += std::min(got, prefixBytes - filled);
  }
  prefix_.resize(filled);
}

void LanguageIdentifier::chooseEncoding() {
  if (givenEncoding_)
    encoding_ = EncodingTable::given(*givenEncoding_, prefix_);
  else if (detect_)
    encoding_ = EncodingTable::detect(prefix_, streamEnded_);
  else
    encoding_ = EncodingTable::given(neutralEncoding, prefix_);
}

void LanguageIdentifier::chooseFormat() {
  if (givenFormat_)
    format_ = *givenFormat_;
  else if (!detect_)
    format_ = plaintext;
  else {
    // A separate decoder, so that this trial leaves no state in the one that decodes the document.
    TextDecoder sniffer(encoding_.charset);
    std::u16string start;
    sniffer.decode(std::string_view(prefix_).substr(encoding_.markLength, 8192), false, start);
    format_ = looksLikeHtml(start) ? html : plaintext;
  }
}

// Bytes for the HTML reader: the start that detection read, then the rest.
size_t LanguageIdentifier::readStream(char* buffer, size_t size) {
  if (prefixRead_ < prefix_.size()) {
    size_t n = std::min(size, prefix_.size() - prefixRead_);
    std::copy_n(prefix_.data() + prefixRead_, n, buffer);
    prefixRead_ += n;
    return n;
  }
  if (streamEnded_) return 0;
  size_t got = stream_.read(buffer, size);
  if (got == 0) streamEnded_ = true;
  return std::min(got, size);
}

// Decodes until a whole segment is pending or the input has ended; false
// when nothing is left.
bool LanguageIdentifier::fillPending() {
  // The last decodeMore() may add text even though it answers false, so pending_ is tested after
  // the loop.
  while (pending_.size() < segmentUnits && !inputEnded_)
    if (!decodeMore()) inputEnded_ = true;
  // A byte-order mark that survived decoding is dropped before offsets are counted, so the first
  // real character has offset 0.
  if (offset_ == 0 && !pending_.empty() && pending_.front() == u'\uFEFF') pending_.erase(0, 1);
  return !pending_.empty();
}

bool LanguageIdentifier::decodeMore() {
  if (pump_) {
    html_.clear();
    bool more = pump_->pull(html_);
    decoder_->decode(html_, !more, pending_);
    return more;
  }
  if (prefixRead_ < prefix_.size()) {
    std::string_view rest = std::string_view(prefix_).substr(prefixRead_);
    // Not passed as the last input even if the stream has ended; the next call reads nothing and
    // finishes the decoder.
    prefixRead_ = prefix_.size();
    decoder_->decode(rest, false, pending_);
    return true;
  }
  size_t got = streamEnded_ ? 0 : stream_.read(bytes_.data(), bytes_.size());
  if (got == 0) streamEnded_ = true;
  decoder_->decode(std::string_view(bytes_.data(), std::min(got, bytes_.size())), got == 0,
                   pending_);
  return got != 0;
}

// Searches backwards from the limit for a unit that may end a piece, which stays with this
// segment. With 20000 units pending and the last such unit at index 16000, the cut is 16001 and
// 3999 units remain. Below half a segment the search gives up.
size_t LanguageIdentifier::cutPoint() const {
  if (pending_.size() <= segmentUnits && inputEnded_) return pending_.size();
  size_t limit = std::min(pending_.size(), segmentUnits);
  for (size_t i = limit; i > shortestCut; --i)
    if (endsPiece(pending_[i - 1])) return i;
  // A word longer than a segment: cut it, but never inside a character.
  return U16_IS_LEAD(pending_[limit - 1]) ? limit - 1 : limit;
}

// Runs once per document, on the first segment with text. A named language is only scored;
// otherwise the first candidate becomes the language and the rest are listed after it.
void LanguageIdentifier::decideLanguage(std::u16string_view text) {
  languageDecided_ = true;
  std::vector<std::string> others;
  double score;
  if (language_ != nullptr) {
    score = LanguageScorer::scoreNamed(text);
  } else {
    LanguageVerdict verdict = LanguageScorer::detect(platform_, text);
    language_ = verdict.candidates.front().row;
    for (size_t i = 1; i < verdict.candidates.size(); ++i)
      others.push_back(verdict.candidates[i].row->name);
    score = verdict.score;
  }
  detected_ = {language_->name};
  detected_.insert(detected_.end(), others.begin(), others.end());
  reportProperties(language_->name, score, others);
}

void LanguageIdentifier::reportProperties(const std::string& language, double score,
                                          const std::vector<std::string>& others) {
  if (properties_ == nullptr) return;
  Property property;
  property.languageScores.push_back(LanguageScore{encoding_.name, language, format_, score});
  // Further languages get half the score: with 3.0 for the first, each other one gets 1.5.
  for (const std::string& other : others)
    property.languageScores.push_back(LanguageScore{encoding_.name, other, format_, score / 2});
  properties_->clear();
  properties_->add(std::move(property));
  // One report per registration; later documents leave the caller's object alone unless it is
  // registered again.
  properties_ = nullptr;
}

// Built on first use for each language row and owned by tools_, so the pointer placed in a segment
// stays valid while the map grows.
LanguageTools& LanguageIdentifier::toolsFor(const LanguageRow& row) {
  std::unique_ptr<LanguageTools>& tools = tools_[&row];
  if (!tools) tools = std::make_unique<LanguageTools>(row);
  return *tools;
}

}  // namespace lingkit
