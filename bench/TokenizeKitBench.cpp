// Tokenizes the English corpus in 8 KB documents, one tokenizer each, into
// token-stream text with lower-cased forms, variants and stems, and compares
// the time with a term generator with an English stemmer indexing the same
// documents. Then streams 500 MB through one tokenizer and reports how much
// the process grew.
#include <xapian.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "TextCorpus.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"

namespace {

constexpr int kRounds = 3;

double tokenizeAll(const std::vector<std::string>& documents, size_t& bytes) {
  const auto start = bench::Clock::now();
  bytes = 0;
  BRSearchUtil::String chunk;
  for (const std::string& document : documents) {
    CQXTokenizerConfig config(CQXTokenizerConfig::ENGLISH, CQXTokenizerConfig::UTF_8,
                              CQXTokenizerConfig::PLAINTEXT);
    CQXBufferTokenSource source(document.data(), static_cast<unsigned>(document.size()));
    CQXTokenizer tokenizer(config, source, true);
    while (tokenizer.nextTokenText(chunk)) bytes += chunk.getLength();
  }
  return bench::secondsSince(start);
}

double generateTerms(const std::vector<std::string>& documents, size_t& terms) {
  const auto start = bench::Clock::now();
  terms = 0;
  Xapian::TermGenerator generator;
  generator.set_stemmer(Xapian::Stem("english"));
  for (const std::string& document : documents) {
    Xapian::Document doc;
    generator.set_document(doc);
    generator.index_text(document);
    terms += doc.termlist_count();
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
    size_t bytes = 0, terms = 0;
    for (int round = 0; round < kRounds; ++round) {
      ours = std::min(ours, tokenizeAll(documents, bytes));
      theirs = std::min(theirs, generateTerms(documents, terms));
    }
    double streamSeconds = 0;
    const long growth = bench::streamGrowthKb(CQXTokenizerConfig::ENGLISH,
                                              corpus.substr(0, size_t{1} << 20), streamSeconds);
    bench::stopKit();

    std::printf("%zu documents, %.1f MB of English text\n", documents.size(), megabytes);
    std::printf("CQXTokenizer::nextTokenText, kit:  %.3f s  (%.1f MB/s, %zu bytes of token text)\n",
                ours, megabytes / ours, bytes);
    std::printf("TermGenerator with English stems: %.3f s  (%.1f MB/s, %zu terms)\n", theirs,
                megabytes / theirs, terms);
    std::printf("500 MB from one source, kit: %.1f s, process grew by %.1f MB (limit 32 MB): %s\n",
                streamSeconds, static_cast<double>(growth) / 1024,
                growth < bench::kGrowthLimitKb ? "ok" : "TOO MUCH");
    std::printf("tokenize-kit %.2f\n", ours / theirs);
    return growth < bench::kGrowthLimitKb ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tokenize-kit: %s\n", failure.what());
    return 1;
  }
}
