/*
 * Breaks, lower-cases and stems words for one language, with ICU and libstemmer set up from the
 * row's locale and stemmer name. A caller lower-cases a word first and passes the result to
 * stem(), which asks the cache and converts to UTF-8 and back only on a miss. The UText and the
 * conversion buffers are members that later calls overwrite, so a result must be used or copied
 * before the next call.
 */
#include "platform/linguistics/LanguageTools.h"

#include <libstemmer.h>
#include <unicode/ustring.h>

#include <algorithm>

#include "platform/linguistics/KitError.h"

namespace lingkit {
namespace {

// Locales whose lower-casing of ASCII letters differs from the plain one.
constexpr std::string_view localesWithSpecialAscii[] = {"tr", "az"};

bool isAscii(std::u16string_view text) {
  char16_t any = 0;
  for (char16_t unit : text) any |= unit;
  return any < 0x80;
}

// ICU warnings pass: a locale without rules of its own falls back to more general ones, which is a
// warning and not a failure.
void failIf(UErrorCode status, const std::string& what) {
  if (U_FAILURE(status))
    throw KitError(KitErrorCode::resourceLoadFailure, what + ": " + u_errorName(status));
}

}  // namespace

LanguageTools::LanguageTools(const LanguageRow& row) : row_(row) {
  // "tr_TR" gives "tr", and a locale without an underscore is kept whole. In Turkish and Azeri "I"
  // lower-cases to U+0131, so adding 32 would give the wrong letter.
  std::string language = row.locale.substr(0, row.locale.find('_'));
  for (std::string_view special : localesWithSpecialAscii)
    if (language == special) asciiLowerIsSafe_ = false;
  if (!row.stemmer.empty()) {
    stemmer_ = sb_stemmer_new(row.stemmer.c_str(), "UTF_8");
    if (stemmer_ == nullptr)
      throw KitError(KitErrorCode::resourceLoadFailure, "cannot load stemmer " + row.stemmer);
  }
}

LanguageTools::~LanguageTools() {
  utext_close(&text_);
  if (stemmer_ != nullptr) sb_stemmer_delete(stemmer_);
}

// The break iterator is made on first use: tools that only stem single
// words never need one, and making it costs more than stemming a query.
icu::BreakIterator& LanguageTools::breakWords(std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  if (!breaker_) {
    breaker_.reset(
        icu::BreakIterator::createWordInstance(icu::Locale(row_.locale.c_str()), status));
    failIf(status, "cannot load word break rules for " + row_.locale);
  }
  // ICU refers to the caller's text here and does not copy it. A failed status makes setText do
  // nothing, so the one check below covers both calls.
  utext_openUChars(&text_, text.data(), static_cast<int64_t>(text.size()), &status);
  breaker_->setText(&text_, status);
  if (U_FAILURE(status))
    throw KitError(KitErrorCode::assertionFailure,
                   std::string("word breaking failed: ") + u_errorName(status));
  return *breaker_;
}

void LanguageTools::lower(std::u16string_view word, std::u16string& out) {
  if (asciiLowerIsSafe_ && isAscii(word)) {
    out.assign(word);
    for (char16_t& unit : out)
      if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + 32);
    return;
  }
  // Some words grow: in most locales U+0130 becomes two units. Ten of them need 20 units but get
  // 18, so ICU reports 20 and the second pass fits exactly; the missing terminator is only a
  // warning.
  for (int32_t capacity = static_cast<int32_t>(word.size()) + 8;;) {
    out.resize(static_cast<size_t>(capacity));
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_strToLower(out.data(), capacity, word.data(),
                                  static_cast<int32_t>(word.size()), row_.locale.c_str(), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      capacity = length;
      continue;
    }
    if (U_FAILURE(status))
      out.assign(word);  // lone surrogates and the like stay as they are
    else
      out.resize(static_cast<size_t>(length));
    return;
  }
}

std::u16string_view LanguageTools::stem(std::u16string_view lowered) {
  if (stemmer_ == nullptr) return {};
  std::u16string_view cached;
  if (cache_.find(lowered, cached)) return cached;
  std::u16string_view stemmed = stemUncached(lowered);
  // The caller still gets the view of stem_, because insert() declines long words.
  cache_.insert(lowered, stemmed);
  return stemmed;
}

std::u16string_view LanguageTools::stemUncached(std::u16string_view lowered) {
  // One UTF-16 unit needs at most three bytes; a surrogate pair takes four for its two units.
  utf8_.resize(lowered.size() * 3 + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(utf8_.data(), static_cast<int32_t>(utf8_.size()), &length, lowered.data(),
                     static_cast<int32_t>(lowered.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return stem_.assign(lowered);
  const sb_symbol* result =
      sb_stemmer_stem(stemmer_, reinterpret_cast<const sb_symbol*>(utf8_.data()), length);
  if (result == nullptr) throw std::bad_alloc();
  int32_t resultLength = sb_stemmer_length(stemmer_);
  // A UTF-8 byte never yields more than one UTF-16 unit, so the byte count is enough room.
  stem_.resize(static_cast<size_t>(resultLength) + 1);
  int32_t units = 0;
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(stem_.data(), static_cast<int32_t>(stem_.size()), &units,
                       reinterpret_cast<const char*>(result), resultLength, 0xFFFD, nullptr,
                       &status);
  if (U_FAILURE(status)) return stem_.assign(lowered);
  stem_.resize(static_cast<size_t>(units));
  return stem_;
}

}  // namespace lingkit
