// Writes a doc set of 10,000 documents, each with a 1 KB English text field,
// a short title and two numbers, to a stream that counts and discards the
// bytes, and compares the time with tokenizing the same texts alone: the part
// of writing a document that no doc-set writer can avoid.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "TextCorpus.h"
#include "capi/core/CQXDocSet.h"
#include "capi/core/IQXDoc.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"
#include "searchutil/base/StreamInterface.h"

namespace {

// The report keeps the fastest of these rounds for each side, so a round that other work on the
// machine slows down does not count.
constexpr int kRounds = 3;
constexpr int kDocuments = 10000;
constexpr size_t kTextBytes = 1024;

using BRSearchUtil::ErrorCode;
using BRSearchUtil::String;

// Counts what a writer sends without storing it. Both write overloads go through count and putc
// adds one, so bytes holds the whole length however the writer splits its output. Every call
// reports success, and the reading side is at its end from the start.
class DiscardingStream : public BRSearchUtil::StreamInterface {
 public:
  size_t bytes = 0;
  bool hasError() override { return false; }
  bool eof() override { return true; }
  ErrorCode putc(char) override {
    ++bytes;
    return BRSearchUtil::OK;
  }
  ErrorCode getc(char&) override { return BRSearchUtil::OK; }
  ErrorCode ungetc(char) override { return BRSearchUtil::OK; }
  ErrorCode gets(char*, int) override { return BRSearchUtil::OK; }
  ErrorCode flush() override { return BRSearchUtil::OK; }
  ErrorCode getError(int*) override { return BRSearchUtil::OK; }
  void clearError() override {}
  unsigned read(void*, unsigned) override { return 0; }
  unsigned write(const String& text) override { return count(text.getLength()); }
  unsigned write(const void*, unsigned length) override { return count(length); }

 private:
  unsigned count(unsigned length) {
    bytes += length;
    return length;
  }
};

struct Texts {
  std::vector<std::string> bodies;
  std::vector<std::string> titles;
};

Texts makeTexts(const std::string& corpus) {
  Texts texts;
  // The corpus holds at least 10 MB (10,485,760 bytes) or readCorpus throws, and no piece is
  // longer than 1024 bytes, so the cut gives at least 10,240 pieces. The resize below therefore
  // only drops a surplus and never adds empty bodies.
  texts.bodies = bench::cutDocuments(corpus.substr(0, kDocuments * kTextBytes * 2), kTextBytes);
  texts.bodies.resize(kDocuments);
  for (const std::string& body : texts.bodies) {
    // The title is the body's first piece of at most 24 bytes, cut back to the last space or line
    // feed; a first word longer than that is split at 24. Calling front() relies on a body that is
    // not empty.
    texts.titles.push_back(bench::cutDocuments(body, 24).front());
  }
  return texts;
}

void fill(CQXDocSet& docs, const Texts& texts) {
  for (int i = 0; i < kDocuments; ++i) {
    // The running index is the document's key, so no two documents share one.
    IQXDoc& doc = docs.add(String(std::to_string(i).c_str()), "page");
    doc.addTokens("body", texts.bodies[i].c_str(), "en");
    doc.addTokens("title", texts.titles[i].c_str(), "en");
    // The years run from 1990 to 2024 and start over: document 36 gets 1991.
    doc.setInt32NumericField("year", 1990 + i % 35);
    // Eighths from 0 to 12.375, which a float holds exactly.
    doc.setFloatNumericField("rank", static_cast<float>(i % 100) / 8);
  }
}

double writeDocSet(CQXDocSet& docs, size_t& bytes) {
  // A new stream for each call makes bytes the size of one write, not the sum over the rounds.
  DiscardingStream stream;
  const auto start = bench::Clock::now();
  docs.write(stream);
  const double seconds = bench::secondsSince(start);
  bytes = stream.bytes;
  return seconds;
}

size_t tokenize(const std::string& text) {
  CQXTokenizerConfig config(CQXTokenizerConfig::ENGLISH, CQXTokenizerConfig::UTF_8,
                            CQXTokenizerConfig::PLAINTEXT);
  CQXBufferTokenSource source(text.data(), static_cast<unsigned>(text.size()));
  CQXTokenizer tokenizer(config, source, true);
  size_t bytes = 0;
  String chunk;
  while (tokenizer.nextTokenText(chunk)) bytes += chunk.getLength();
  return bytes;
}

// Each body and each title gets a tokenizer of its own, so one run includes the set-up of 20,000
// tokenizers.
double tokenizeTexts(const Texts& texts, size_t& bytes) {
  const auto start = bench::Clock::now();
  bytes = 0;
  for (int i = 0; i < kDocuments; ++i)
    bytes += tokenize(texts.bodies[i]) + tokenize(texts.titles[i]);
  return bench::secondsSince(start);
}

}  // namespace

int main() {
  try {
    bench::startKit();
    const Texts texts = makeTexts(bench::readCorpus());
    // A start value far above any real time, which the first round replaces.
    double ours = 1e9, theirs = 1e9;
    size_t written = 0, tokenText = 0;
    {
      // The doc set is filled once, outside the timing, and written again in each round. The
      // enclosing block destroys it before stopKit runs.
      CQXDocSet docs;
      fill(docs, texts);
      for (int round = 0; round < kRounds; ++round) {
        ours = std::min(ours, writeDocSet(docs, written));
        theirs = std::min(theirs, tokenizeTexts(texts, tokenText));
      }
    }
    bench::stopKit();

    std::printf("%d documents: 1 KB of English text, a title, a whole and a float number\n",
                kDocuments);
    std::printf("CQXDocSet::write:            %.3f s  (%zu bytes of doc-set XML)\n", ours, written);
    std::printf("tokenizing the texts alone: %.3f s  (%zu bytes of token text)\n", theirs,
                tokenText);
    // A ratio above 1 means that writing took longer than tokenizing: 0.30 s against 0.20 s prints
    // 1.50.
    std::printf("docset-write %.2f\n", ours / theirs);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "docset-write: %s\n", failure.what());
    return 1;
  }
}
