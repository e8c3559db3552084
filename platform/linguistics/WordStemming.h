#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lingkit {

class CaseNormalization;
class Configuration;
class DocumentAnalysis;

// One form of an item. The first entry of an item is its surface token, as
// written; the entries after it are derived from it (its stem, written in
// lower case).
struct Entry {
  std::u16string_view text;
  uint64_t start;  // document offsets of the item it belongs to
  uint64_t end;
  int32_t derivedFrom;  // index, in the same entry list, of the entry it comes from; -1 for the
                        // surface token
};

// The forms of every item of an analysis: the surface token and, for words of
// a language that has a stemmer, the stem of the lower-cased word. The stem is
// there even when it equals the word, and it is what a WordStemmerResource of
// the same language gives for the same word, so forms written when indexing
// match stems looked up when searching. Entries are made on demand, with the
// language's bounded stem cache. Made per segment over its analysis and
// normalization, which must outlive it. One thread.
class WordStemming {
 public:
  WordStemming(const Configuration& configuration, const DocumentAnalysis& analysis,
               CaseNormalization& normalization);

  // The entries of an item; valid until the next call.
  std::span<const Entry> entries(size_t item);
  // Whether an entry is a further form to hand out (derived entries are; the
  // surface token is not).
  bool accepts(const Entry& entry) const noexcept { return entry.derivedFrom >= 0; }

 private:
  const DocumentAnalysis& analysis_;
  CaseNormalization& normalization_;
  std::array<Entry, 2> entries_{};
};

}  // namespace lingkit
