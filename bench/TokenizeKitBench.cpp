// Tokenizes the English corpus in 8 KB documents, one tokenizer each, into
// token-stream text with lower-cased forms, variants and stems, and compares
// the time with a term generator with an English stemmer indexing the same
// documents. Then streams 500 MB through one tokenizer and reports how much
// the process grew.
#include <xapian.h>

#include <string>
#include <vector>

#include "TextCorpus.h"

namespace {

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
  return bench::compareTokenizing("tokenize-kit", "kit", CQXTokenizerConfig::ENGLISH,
                                  {"TermGenerator with English stems", "terms", generateTerms});
}
