/*
 * Turns a document read through a callback into tokens, their variants and stems, for callers that
 * see only plain functions and status codes. A session borrows one generator from the cache of its
 * mode when it opens and gives it back when it closes. inxight_set_token_source resets that
 * generator and analyses the first segment; inxight_next_token then walks entries, items, units
 * and segments, and inxight_next_variant goes back over the entries of the token last handed out.
 * Stemming is separate and needs only an open session and inxight_set_stem_language.
 */
#include "inxight-wrapper/src/inxight_session.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "inxight-wrapper/src/generator_cache.h"
#include "platform/linguistics/CaseNormalization.h"
#include "platform/linguistics/DocumentAnalysis.h"
#include "platform/linguistics/DocumentProperties.h"
#include "platform/linguistics/LanguageIdentifier.h"
#include "platform/linguistics/Segment.h"
#include "platform/linguistics/TextConverters.h"
#include "platform/linguistics/Tokenization.h"
#include "platform/linguistics/WordSegmentation.h"
#include "platform/linguistics/WordStemmerResource.h"
#include "platform/linguistics/WordStemming.h"

namespace {

using lingkit::NormalizationForm;

constexpr const char* kUninitialized = "Attempted to use uninitialized inxight library";
constexpr const char* kUnopened = "Attempted to use unopened inxight session";
constexpr float kNoScore = 100.0f;
constexpr std::array<std::string_view, 4> kEastAsian = {"japanese", "simplified-chinese",
                                                        "traditional-chinese", "korean"};

bool isEastAsian(const char* name) {
  if (name == nullptr) return false;
  for (std::string_view language : kEastAsian)
    if (language == name) return true;
  return false;
}

// Picks the form from the kit's language name: "korean" gives NFKC, while "german" and null give
// NFC.
NormalizationForm formFor(const char* language) {
  return isEastAsian(language) ? NormalizationForm::nfkc : NormalizationForm::nfc;
}

bool isOneOf(const char* name, std::string_view a, std::string_view b) {
  return name != nullptr && (a == name || b == name);
}

// A reused output buffer: text normalized and encoded into its encoding.
struct output_buffer {
  explicit output_buffer(std::string_view encoding) : converter(encoding, NormalizationForm::nfc) {}

  void write(std::u16string_view text) {
    bytes.clear();
    converter.append(text, bytes);
  }
  void append(std::u16string_view text) {
    if (!bytes.empty()) bytes += converter.separator();
    converter.append(text, bytes);
  }
  void handOut(const char** text, unsigned* length) const {
    // The caller gets a pointer into bytes, which the next write or append may overwrite or move;
    // the length counts bytes, not characters.
    if (text != nullptr) *text = bytes.data();
    if (length != nullptr) *length = static_cast<unsigned>(bytes.size());
  }

  std::string bytes;
  lingkit::UnicodeToX converter;
};

// A stem that holds the kit's compound mark inside it is a fragment, not a
// stem of the whole word.
bool isFragment(std::u16string_view stem) {
  // The search starts at 1, so a mark in front does not count, nor does one at the very end:
  // "haus#tor" is a fragment (mark 4, size 8), "haus#" and "#tor" are not.
  const size_t mark = stem.find(u'#', 1);
  return mark != std::u16string_view::npos && mark + 1 < stem.size();
}

}  // namespace

struct inxight_session {
  explicit inxight_session(int sessionMode)
      : token_buffer("utf_16"),
        variant_buffer("utf_16"),
        stem_buffer("utf_8"),
        word_converter("utf_8"),
        mode(sessionMode) {}

  lingkit::LanguageIdentifier* generator = nullptr;
  lingkit::Segment segment;
  std::unique_ptr<lingkit::Tokenization> tokenization;
  std::unique_ptr<lingkit::WordSegmentation> word_segmentation;
  std::unique_ptr<lingkit::DocumentAnalysis> document_analysis;
  std::unique_ptr<lingkit::CaseNormalization> case_normalization;
  std::unique_ptr<lingkit::WordStemming> word_stemming;
  lingkit::WordStemmerResource* stemmer_resource = nullptr;  // kept with the generator
  const lingkit::DocumentAnalysis* analysis = nullptr;

  // Cursors: units of the segment, items of the unit, entries of the item.
  std::span<const lingkit::Unit> units;
  size_t unit = 0;
  size_t item = 0;
  size_t item_end = 0;
  std::span<const lingkit::Entry> entries;
  // First entry not yet taken by nextToken; the entries from variant_cursor up to it belong to the
  // token last handed out.
  size_t entry = 0;
  std::optional<size_t> current_token;  // the surface entry of the token being handed out
  size_t variant_cursor = 0;
  std::optional<size_t> last_variant;

  output_buffer token_buffer;
  output_buffer variant_buffer;
  output_buffer stem_buffer;
  std::string language;
  std::string encoding;
  std::string format;
  inxight_status status;
  uint64_t previous_token_end = 0;
  lingkit::XToUnicode word_converter;
  std::u16string word;
  bool content = true;
  int mode;
};

namespace {

const char* nameOrNull(const char* const* name) { return name == nullptr ? nullptr : *name; }

// Clears the views first, then deletes the objects in the reverse of the order buildAnalysis makes
// them, since later ones are built over earlier ones.
void dropAnalysis(inxight_session& s) {
  s.units = {};
  s.entries = {};
  s.entry = 0;
  s.current_token.reset();
  s.variant_cursor = 0;
  s.last_variant.reset();
  s.analysis = nullptr;
  s.word_stemming.reset();
  s.tokenization.reset();
  s.case_normalization.reset();
  s.document_analysis.reset();
  s.word_segmentation.reset();
}

// Takes one of two routes by s.language: for an East Asian name Tokenization supplies both
// analysis and normalization, otherwise three chained objects do. Either way WordStemming is built
// last, over both, and units is a view into the analysis. The library is used unchecked, so it
// must be initialised.
void buildAnalysis(inxight_session& s) {
  const inxight_library& library = *inxight_detail::library();
  const lingkit::Configuration& standard = library.std_configuration;
  lingkit::CaseNormalization* normalization;
  if (isEastAsian(s.language.c_str())) {
    s.tokenization = std::make_unique<lingkit::Tokenization>(standard, s.segment);
    s.analysis = &s.tokenization->analysis();
    normalization = &s.tokenization->normalization();
  } else {
    s.word_segmentation = std::make_unique<lingkit::WordSegmentation>(standard, s.segment);
    s.document_analysis =
        std::make_unique<lingkit::DocumentAnalysis>(standard, s.segment, *s.word_segmentation);
    s.case_normalization =
        std::make_unique<lingkit::CaseNormalization>(standard, *s.document_analysis);
    s.analysis = s.document_analysis.get();
    normalization = s.case_normalization.get();
  }
  const lingkit::Configuration& stemming =
      s.language == "korean" ? library.expanded_configuration : standard;
  s.word_stemming = std::make_unique<lingkit::WordStemming>(stemming, *s.analysis, *normalization);
  s.units = s.analysis->units();
}

void placeItem(inxight_session& s) {
  s.entries = s.word_stemming->entries(s.item);
  s.entry = 0;
  s.current_token.reset();
}

void placeUnit(inxight_session& s) {
  // A unit with firstItem 5 and itemCount 3 gives item 5 and item_end 8, one past its last item.
  s.item = s.units[s.unit].firstItem;
  s.item_end = s.item + s.units[s.unit].itemCount;
}

// Moves to the next segment with any unit; false, with the content used up,
// at the end of the document.
bool nextSegment(inxight_session& s, bool priming) {
  for (;;) {
    if (!s.generator->nextSegment()) {
      dropAnalysis(s);
      s.content = false;
      return false;
    }
    // The old analysis was built over s.segment, so it must go before fillSegment overwrites that.
    dropAnalysis(s);
    s.generator->fillSegment(s.segment);
    buildAnalysis(s);
    if (s.units.empty()) continue;  // nothing but white space
    s.unit = 0;
    // When attach or detect primes the session, the cursors must stand on the first item, as
    // nextToken reads there before it advances. advanceItem does this placing itself.
    if (priming) {
      placeUnit(s);
      placeItem(s);
    }
    return true;
  }
}

// Moves the cursors to the next item with entries; false at the end.
bool advanceItem(inxight_session& s) {
  ++s.item;
  // A loop rather than a test, so that units without items are passed over. With units of items 0
  // to 2 and 3 to 4, stepping past item 2 gives 3, which equals item_end and leads to the second
  // unit.
  while (s.item >= s.item_end) {
    if (++s.unit >= s.units.size()) {
      if (!nextSegment(s, false)) return false;
      s.unit = 0;
    }
    placeUnit(s);
  }
  placeItem(s);
  return true;
}

// Follows derivedFrom until a negative value marks an entry derived from no other: if 2 derives
// from 1 and 1 from 0, all three answer 0. The chain must not loop.
size_t surfaceOf(const inxight_session& s, size_t index) {
  while (s.entries[index].derivedFrom >= 0)
    index = static_cast<size_t>(s.entries[index].derivedFrom);
  return index;
}

bool libraryMissing(inxight_status& status) {
  if (inxight_detail::library() != nullptr) return false;
  inxight_set_status(status, IXS_UNINITIALIZED, kUninitialized);
  return true;
}

// Dereferences the cache unchecked, so callers test libraryMissing first.
generator_cache& cacheOf(const inxight_session& s) {
  return *inxight_detail::cache_for_mode(s.mode);
}

void keepName(std::string& kept, const char* const* given) {
  if (given != nullptr && *given != nullptr) kept = *given;
}

void detect(inxight_session& s, const char** language, const char** encoding, const char** format,
            float* score) {
  lingkit::DocumentProperties properties;
  s.generator->registerProperties(&properties);
  // properties lives in this stack frame. The destructor takes it off the generator on each return
  // and on an exception, so that no pointer to it stays behind.
  struct Unregister {
    lingkit::LanguageIdentifier* generator;
    ~Unregister() { generator->registerProperties(nullptr); }
  } unregister{s.generator};

  if (!nextSegment(s, true)) {
    inxight_set_status(s.status, IXS_QXAPI_LANGUAGE_ID_EXCEPTION,
                       "language detection failed: no content available");
    return;
  }
  if (s.segment.detectedLanguages.empty()) {
    inxight_set_status(s.status, IXS_QXAPI_LANGUAGE_ID_EXCEPTION,
                       "language detection failed for content");
    return;
  }
  // Copied into the session, because the names handed out below must outlast the next fillSegment.
  s.language = s.segment.detectedLanguages.front();
  s.encoding = s.segment.encoding;
  s.format = s.segment.format;
  if (language != nullptr) *language = s.language.c_str();
  if (encoding != nullptr) *encoding = s.encoding.c_str();
  if (format != nullptr) *format = s.format.c_str();

  if (properties.properties().empty()) {
    inxight_set_status(s.status, IXS_ERROR, "no property information available for content");
    return;
  }
  const auto& scores = properties.properties().front().languageScores;
  if (scores.empty()) {
    inxight_set_status(s.status, IXS_QXAPI_LANGUAGE_ID_EXCEPTION, "no language score for content");
    return;
  }
  // Only a candidate that matches in encoding, language and format sets the score; without one it
  // stays at the 100 that attach put there.
  for (const lingkit::LanguageScore& candidate : scores) {
    if (candidate.encoding == s.encoding && candidate.language == s.language &&
        candidate.format == s.format) {
      if (score != nullptr) *score = static_cast<float>(candidate.score);
      return;
    }
  }
}

// The names are both input and output. Null, or a pointer to null, leaves that property open; with
// even one open, detect runs and, when it finds a language, writes back all three names, given
// ones included.
void attach(inxight_session& s, inxight_read_callback callback, void* context,
            const char** language, const char** encoding, const char** format, float* score) {
  if (score != nullptr) *score = kNoScore;
  // Each attachment starts a whole document again, also after the last one
  // was read to its end.
  dropAnalysis(s);
  s.content = true;
  s.previous_token_end = 0;
  cacheOf(s).reset(s.generator, callback, context);
  const char* givenEncoding = nameOrNull(encoding);
  const char* givenFormat = nameOrNull(format);
  const char* givenLanguage = nameOrNull(language);
  // Set after the reset above, which returns a generator with an earlier source to its neutral
  // state.
  if (givenEncoding != nullptr) s.generator->setEncoding(givenEncoding);
  if (givenFormat != nullptr) s.generator->setFormat(givenFormat);
  if (givenLanguage != nullptr) s.generator->setLanguage(givenLanguage);
  const NormalizationForm form = formFor(givenLanguage);
  s.token_buffer.converter.setNormalization(form);
  s.variant_buffer.converter.setNormalization(form);
  if (givenLanguage != nullptr && givenEncoding != nullptr && givenFormat != nullptr) {
    keepName(s.language, language);
    keepName(s.encoding, encoding);
    keepName(s.format, format);
    nextSegment(s, true);
    return;
  }
  detect(s, language, encoding, format, score);
}

// Hands out the surface entry of the next group, a group being the run of entries that surfaceOf
// leads to the same entry. It then moves entry past the group, so that nextVariant can go back
// over exactly that run.
bool nextToken(inxight_session& s, const char** text, unsigned* length, bool* newGroup) {
  if (!s.content) return false;
  if (s.entry >= s.entries.size() && !advanceItem(s)) return false;
  s.variant_cursor = s.entry;
  s.last_variant.reset();
  if (!s.current_token) s.current_token = surfaceOf(s, s.entry);
  const lingkit::Entry& token = s.entries[*s.current_token];
  // Compares with the end of the token before: 0-3 followed by 4-7 starts a new group, 0-3
  // followed by 3-5 does not. The first token compares with 0.
  if (newGroup != nullptr) *newGroup = token.start != s.previous_token_end;
  s.previous_token_end = token.end;
  s.token_buffer.write(token.text);
  s.token_buffer.handOut(text, length);
  // With surfaces 0, 0, 0, 3 the first call takes entries 0 to 2 and leaves entry and
  // current_token at 3; the second uses up the item and clears current_token.
  const size_t current = *s.current_token;
  while (s.entry < s.entries.size() && surfaceOf(s, s.entry) == current) ++s.entry;
  if (s.entry < s.entries.size())
    s.current_token = surfaceOf(s, s.entry);
  else
    s.current_token.reset();
  return true;
}

// Goes on from where the last call stopped, within the range nextToken left; false means that
// range is used up.
bool nextVariant(inxight_session& s, const char** text, unsigned* length) {
  while (s.variant_cursor < s.entry) {
    const size_t index = s.variant_cursor++;
    const lingkit::Entry& candidate = s.entries[index];
    if (!s.word_stemming->accepts(candidate)) continue;
    // Drops a repeat of the variant just handed out, but only a direct one: texts a, a, b, a give
    // a, b, a.
    if (s.last_variant && s.entries[*s.last_variant].text == candidate.text) continue;
    s.last_variant = index;
    s.variant_buffer.write(candidate.text);
    s.variant_buffer.handOut(text, length);
    return true;
  }
  return false;
}

unsigned stem(inxight_session& s, std::string_view word, const char** text, unsigned* length) {
  unsigned count = 0;
  s.stem_buffer.bytes.clear();
  // Hands out an empty result first, so the caller's pointers are set even if the work below
  // fails.
  s.stem_buffer.handOut(text, length);
  if (!s.stemmer_resource) {
    inxight_set_status(s.status, IXS_ERROR, "word stemmer resources not initialized");
    return 0;
  }
  s.word_converter.convert(word, s.word);
  lingkit::StemWord stems(s.word, lingkit::InputCase::any, *s.stemmer_resource);
  for (const std::u16string& form : stems.stems()) {
    if (isFragment(form)) continue;
    s.stem_buffer.append(form);
    ++count;
  }
  s.stem_buffer.handOut(text, length);
  return count;
}

void closeSession(inxight_session& s) {
  // The analysis and the stemmer pointer go before the release, after which another session may
  // take the generator and its stemmers.
  dropAnalysis(s);
  s.stemmer_resource = nullptr;
  cacheOf(s).reset_and_release(s.generator);
}

// One step of a session that answers whether it found something, with the
// status code given back through `error`.
template <class Step>
bool stepOf(inxight_session* session, int32_t* error, Step step) {
  if (session == nullptr) {
    if (error != nullptr) *error = IXS_UNINITIALIZED;
    return false;
  }
  bool found = false;
  const int32_t code = inxight_detail::guarded(session->status, [&] {
    if (libraryMissing(session->status)) return;
    found = step(*session);
  });
  if (error != nullptr) *error = code;
  return found && code == IXS_OK;
}

}  // namespace

inxight_session* inxight_open_session(int mode, inxight_status* status) noexcept {
  if (status == nullptr) return nullptr;
  std::unique_ptr<inxight_session> session;
  inxight_detail::guarded(*status, [&] {
    if (libraryMissing(*status)) return;
    auto opened = std::make_unique<inxight_session>(mode);
    // May block until another session of the same cache closes. It is the last step that can fail,
    // so a generator once acquired always has a session to give it back.
    opened->generator = cacheOf(*opened).acquire();
    session = std::move(opened);
  });
  return session.release();  // the caller owns it until inxight_close_session
}

int32_t inxight_close_session(inxight_session* session, inxight_status* status) noexcept {
  if (status == nullptr) return IXS_UNINITIALIZED;
  if (session == nullptr) {
    inxight_set_status(*status, IXS_UNINITIALIZED, kUnopened);
    return IXS_UNINITIALIZED;
  }
  // Takes ownership before anything can fail, so the session is freed on each path below. Errors
  // go to the caller's status, as the session's own dies with it.
  std::unique_ptr<inxight_session> owned(session);
  return inxight_detail::guarded(*status, [&] {
    // After clean-up the generator belongs to no cache any more: only the
    // session itself is freed.
    if (libraryMissing(*status)) return;
    closeSession(*owned);
  });
}

int32_t inxight_set_token_source(inxight_session* session, inxight_read_callback callback,
                                 void* context, const char** language, const char** encoding,
                                 const char** format, float* score) noexcept {
  if (session == nullptr) return IXS_UNINITIALIZED;
  return inxight_detail::guarded(session->status, [&] {
    if (libraryMissing(session->status)) return;
    attach(*session, callback, context, language, encoding, format, score);
  });
}

bool inxight_next_token(inxight_session* session, const char** text, unsigned* length,
                        bool* newGroup, int32_t* error) noexcept {
  return stepOf(session, error,
                [&](inxight_session& s) { return nextToken(s, text, length, newGroup); });
}

bool inxight_next_variant(inxight_session* session, const char** text, unsigned* length,
                          int32_t* error) noexcept {
  return stepOf(session, error, [&](inxight_session& s) { return nextVariant(s, text, length); });
}

int32_t inxight_set_stem_language(inxight_session* session, const char* language) noexcept {
  if (session == nullptr) return IXS_UNINITIALIZED;
  return inxight_detail::guarded(session->status, [&] {
    if (libraryMissing(session->status)) return;
    // Cleared first, so that if the lookup fails, inxight_stem reports an error instead of
    // stemming in the earlier language.
    session->stemmer_resource = nullptr;
    session->stem_buffer.converter.setNormalization(formFor(language));
    const inxight_library& library = *inxight_detail::library();
    const lingkit::Configuration& configuration = isOneOf(language, "korean", "german")
                                                      ? library.expanded_configuration
                                                      : library.std_configuration;
    session->stemmer_resource = &cacheOf(*session).stemmer_for(session->generator, configuration,
                                                               language == nullptr ? "" : language);
  });
}

unsigned inxight_stem(inxight_session* session, const char* word, unsigned wordLength,
                      const char** text, unsigned* length, int32_t* error) noexcept {
  if (session == nullptr) {
    if (error != nullptr) *error = IXS_UNINITIALIZED;
    return 0;
  }
  unsigned count = 0;
  const int32_t code = inxight_detail::guarded(session->status, [&] {
    if (libraryMissing(session->status)) return;
    // A null word counts as empty whatever wordLength says, so no length is applied to a null
    // pointer.
    count = stem(*session, std::string_view(word == nullptr ? "" : word, word ? wordLength : 0),
                 text, length);
  });
  if (error != nullptr) *error = code;
  return code == IXS_OK ? count : 0;
}

// Copies the session's status to the caller and returns the message of that copy. Null means that
// status itself was null, or that the library or the session was missing, which status then tells.
const char* inxight_get_status(inxight_session* session, inxight_status* status) noexcept {
  if (status == nullptr) return nullptr;
  if (inxight_detail::library() == nullptr) {
    inxight_set_status(*status, IXS_UNINITIALIZED, kUninitialized);
    return nullptr;
  }
  if (session == nullptr) {
    inxight_set_status(*status, IXS_UNINITIALIZED, kUnopened);
    return nullptr;
  }
  *status = session->status;
  return status->message;
}
