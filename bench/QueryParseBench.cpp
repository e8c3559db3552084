// Turns a mix of two- to six-word English search-box inputs into query text,
// and compares the time with a query parser with an English stemmer that
// parses the same inputs and serialises each query.
#include <xapian.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "TextCorpus.h"
#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXSearchBoxQuery.h"

namespace {

constexpr int kRounds = 5;
constexpr int kInputs = 2000;

// The distinct lower-case words of three to twelve letters, in corpus order.
std::vector<std::string> corpusWords(const std::string& text) {
  std::vector<std::string> words;
  std::set<std::string> seen;
  std::string word;
  for (char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    if (word.size() >= 3 && word.size() <= 12 && seen.insert(word).second) words.push_back(word);
    word.clear();
  }
  return words;
}

// Plain words mostly; every fifth input marks words with + and -, every
// seventh quotes two words as a phrase.
std::vector<std::string> makeInputs(const std::vector<std::string>& words) {
  std::vector<std::string> inputs;
  uint32_t state = 12345;
  const auto pick = [&](uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  const size_t common = std::min<size_t>(words.size(), 3000);
  for (int i = 0; i < kInputs; ++i) {
    const int count = 2 + static_cast<int>(pick(5));
    std::string input;
    for (int w = 0; w < count; ++w) {
      if (w > 0) input += ' ';
      const std::string& word = words[pick(static_cast<uint32_t>(common))];
      if (i % 5 == 0 && w == 0) input += '+';
      if (i % 5 == 0 && w == count - 1) input += '-';
      if (i % 7 == 0 && w == 0) input += '"';
      input += word;
      if (i % 7 == 0 && w == 1) input += '"';
    }
    inputs.push_back(input);
  }
  return inputs;
}

// An input that ends in an operator word ("... and") is a syntax error to
// the search box; it is counted and costs what it costs.
double buildQueries(const std::vector<std::string>& inputs, size_t& bytes, int& refused) {
  const auto start = bench::Clock::now();
  bytes = 0;
  refused = 0;
  for (const std::string& input : inputs) {
    try {
      CQXSearchBoxQuery query(input.c_str(), "body", CQXTokenizerConfig::ENGLISH, 0, true, true,
                              true);
      bytes += query.getQueryString().getLength();
    } catch (const EQXSyntaxException&) {
      ++refused;
    }
  }
  return bench::secondsSince(start);
}

double parseQueries(const std::vector<std::string>& inputs, size_t& bytes) {
  const auto start = bench::Clock::now();
  bytes = 0;
  Xapian::QueryParser parser;
  parser.set_stemmer(Xapian::Stem("english"));
  parser.set_stemming_strategy(Xapian::QueryParser::STEM_SOME);
  parser.set_default_op(Xapian::Query::OP_AND);
  for (const std::string& input : inputs) {
    bytes +=
        parser.parse_query(input, Xapian::QueryParser::FLAG_DEFAULT, "XBODY").serialise().size();
  }
  return bench::secondsSince(start);
}

}  // namespace

int main() {
  try {
    bench::startKit();
    const std::vector<std::string> inputs = makeInputs(corpusWords(bench::readCorpus()));
    double ours = 1e9, theirs = 1e9;
    size_t ourBytes = 0, theirBytes = 0;
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
      ours = std::min(ours, buildQueries(inputs, ourBytes, refused));
      theirs = std::min(theirs, parseQueries(inputs, theirBytes));
    }
    bench::stopKit();

    std::printf("%d English inputs of two to six words, e.g. %s | %s\n", kInputs, inputs[0].c_str(),
                inputs[1].c_str());
    std::printf(
        "CQXSearchBoxQuery and getQueryString:  %.3f s  (%.1f us a query, %zu bytes, "
        "%d syntax errors)\n",
        ours, ours * 1e6 / kInputs, ourBytes, refused);
    std::printf("QueryParser with stems and serialise: %.3f s  (%.1f us a query, %zu bytes)\n",
                theirs, theirs * 1e6 / kInputs, theirBytes);
    std::printf("query-parse %.2f\n", ours / theirs);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "query-parse: %s\n", failure.what());
    return 1;
  }
}
