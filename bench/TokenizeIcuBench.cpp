// Tokenizes the English corpus in 8 KB documents as text of the default
// language, which ICU handles, one tokenizer each, and compares the time with
// the least that any ICU tokenizer does: converting each document to UTF-16
// and walking its word boundaries. Then streams 500 MB through one tokenizer
// and reports how much the process grew.
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextCorpus.h"

namespace {

double breakWords(const std::vector<std::string>& documents, size_t& words) {
  const auto start = bench::Clock::now();
  words = 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaker(
      icu::BreakIterator::createWordInstance(icu::Locale::getEnglish(), status));
  if (U_FAILURE(status)) throw std::runtime_error("no word break iterator");
  icu::UnicodeString text;
  for (const std::string& document : documents) {
    text = icu::UnicodeString::fromUTF8(document);
    breaker->setText(text);
    for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; end = breaker->next()) {
      if (breaker->getRuleStatus() != UBRK_WORD_NONE) ++words;
    }
  }
  return bench::secondsSince(start);
}

}  // namespace

int main() {
  return bench::compareTokenizing("tokenize-icu", "ICU",
                                  CQXTokenizerConfig::getLanguageFromCode("--"),
                                  {"UTF-16 and a word BreakIterator", "words", breakWords});
}
