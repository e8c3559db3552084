#pragma once

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/linguistics/Platform.h"
#include "platform/linguistics/StemCache.h"

struct sb_stemmer;

namespace lingkit {

// The working objects for one language, made once and reused for every
// segment: the word break iterator of its locale, lower-casing with that
// locale, and its stemmer with a bounded cache. Owned by one identifier or
// stemmer resource and used by one thread at a time. Creation fails with
// KitError resourceLoadFailure when the stemmer cannot be loaded, and
// breakWords when the break rules cannot (they are loaded on first use).
class LanguageTools {
 public:
  explicit LanguageTools(const LanguageRow& row);
  ~LanguageTools();
  LanguageTools(const LanguageTools&) = delete;
  LanguageTools& operator=(const LanguageTools&) = delete;

  const LanguageRow& row() const noexcept { return row_; }
  bool hasStemmer() const noexcept { return stemmer_ != nullptr; }

  // The word break iterator, set over text (which must outlive its use).
  icu::BreakIterator& breakWords(std::u16string_view text);
  // Replaces out with word lower-cased under the language's locale.
  void lower(std::u16string_view word, std::u16string& out);
  // The stem of a lower-cased word; empty when the language has no stemmer.
  // The view stays valid until the next call.
  std::u16string_view stem(std::u16string_view lowered);

 private:
  std::u16string_view stemUncached(std::u16string_view lowered);

  const LanguageRow& row_;
  std::unique_ptr<icu::BreakIterator> breaker_;
  UText text_ = UTEXT_INITIALIZER;
  bool asciiLowerIsSafe_ = true;
  sb_stemmer* stemmer_ = nullptr;
  StemCache cache_;
  std::string utf8_;
  std::u16string stem_;
};

}  // namespace lingkit
