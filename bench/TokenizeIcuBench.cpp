// Tokenizes the English corpus in 8 KB documents as text of the default
// language, which ICU handles, one tokenizer each, and compares the time with
// the least that any ICU tokenizer does: converting each document to UTF-16
// and walking its word boundaries. Then streams 500 MB through one tokenizer
// and reports how much the process grew.
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextCorpus.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"

namespace {

constexpr int kRounds = 3;

CQXTokenizerConfig::Language defaultLanguage() {
  return CQXTokenizerConfig::getLanguageFromCode("--");
}

double tokenizeAll(const std::vector<std::string>& documents, size_t& bytes) {
  const CQXTokenizerConfig::Language language = defaultLanguage();
  const auto start = bench::Clock::now();
  bytes = 0;
  BRSearchUtil::String chunk;
  for (const std::string& document : documents) {
    CQXTokenizerConfig config(language, CQXTokenizerConfig::UTF_8, CQXTokenizerConfig::PLAINTEXT);
    CQXBufferTokenSource source(document.data(), static_cast<unsigned>(document.size()));
    CQXTokenizer tokenizer(config, source, true);
    while (tokenizer.nextTokenText(chunk)) bytes += chunk.getLength();
  }
  return bench::secondsSince(start);
}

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
  try {
    bench::startKit();
    const std::string corpus = bench::readCorpus();
    const std::vector<std::string> documents = bench::cutDocuments(corpus, bench::kDocumentBytes);
    const double megabytes = static_cast<double>(bench::totalBytes(documents)) / (1 << 20);
    double ours = 1e9, theirs = 1e9;
    size_t bytes = 0, words = 0;
    for (int round = 0; round < kRounds; ++round) {
      ours = std::min(ours, tokenizeAll(documents, bytes));
      theirs = std::min(theirs, breakWords(documents, words));
    }
    double streamSeconds = 0;
    const long growth =
        bench::streamGrowthKb(defaultLanguage(), corpus.substr(0, size_t{1} << 20), streamSeconds);
    bench::stopKit();

    std::printf("%zu documents, %.1f MB of English text\n", documents.size(), megabytes);
    std::printf("CQXTokenizer::nextTokenText, ICU: %.3f s  (%.1f MB/s, %zu bytes of token text)\n",
                ours, megabytes / ours, bytes);
    std::printf("UTF-16 and a word BreakIterator: %.3f s  (%.1f MB/s, %zu words)\n", theirs,
                megabytes / theirs, words);
    std::printf("500 MB from one source, ICU: %.1f s, process grew by %.1f MB (limit 32 MB): %s\n",
                streamSeconds, static_cast<double>(growth) / 1024,
                growth < bench::kGrowthLimitKb ? "ok" : "TOO MUCH");
    std::printf("tokenize-icu %.2f\n", ours / theirs);
    return growth < bench::kGrowthLimitKb ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tokenize-icu: %s\n", failure.what());
    return 1;
  }
}
