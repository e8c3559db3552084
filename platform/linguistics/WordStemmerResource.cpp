/*
 * Sets up the language tools for one language and uses them to stem single words. The resource
 * owns the tools, and StemWord borrows them only while it is being constructed.
 */
#include "platform/linguistics/WordStemmerResource.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/linguistics/KitError.h"
#include "platform/linguistics/LanguageTools.h"
#include "platform/linguistics/Platform.h"

namespace lingkit {
namespace {

// Reads whole code points, so that letters stored as surrogate pairs are recognized too; an empty
// word has none.
bool hasLetter(std::u16string_view word) {
  for (size_t i = 0; i < word.size();) {
    UChar32 c;
    U16_NEXT(word.data(), i, word.size(), c);
    if (u_isalpha(c)) return true;
  }
  return false;
}

}  // namespace

WordStemmerResource::WordStemmerResource(const Platform& platform, const Configuration&,
                                         std::string_view language) {
  const LanguageRow* row = platform.find(language);
  if (row == nullptr)
    throw KitError(KitErrorCode::resourceAbsent,
                   "no stemmer resources for language: " + std::string(language));
  tools_ = std::make_unique<LanguageTools>(*row);
}

WordStemmerResource::~WordStemmerResource() = default;

StemWord::StemWord(std::u16string_view word, InputCase inputCase, WordStemmerResource& resource) {
  LanguageTools& tools = resource.tools();
  if (!tools.hasStemmer() || !hasLetter(word)) return;
  std::u16string lowered(word);
  // With InputCase::lower the caller vouches for the case, and the word is stemmed as given.
  if (inputCase != InputCase::lower) tools.lower(word, lowered);
  std::u16string_view stem = tools.stem(lowered);
  // The stem is copied into a string of its own, so it doesn't depend on the tools afterwards.
  if (!stem.empty()) stems_.emplace_back(stem);
}

}  // namespace lingkit
