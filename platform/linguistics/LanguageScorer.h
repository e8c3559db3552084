#pragma once

#include <string_view>
#include <vector>

namespace lingkit {

struct LanguageRow;
class Platform;

// The language detector's verdict on a stretch of text.
struct LanguageVerdict {
  struct Candidate {
    const LanguageRow* row;
    int percent;  // share of the text in that language
  };
  // Best first; never empty: text in no language of the table, or in none
  // that the detector knows, is the platform's default language.
  std::vector<Candidate> candidates;
  double score = 0.0;  // see DocumentProperties' LanguageScore
};

// Statistical language detection over the detector's full tables, and the
// score of how much a text looks like real text. Stateless; any thread.
class LanguageScorer {
 public:
  // Detects the language of text.
  static LanguageVerdict detect(const Platform& platform, std::u16string_view text);
  // The score of text whose language the caller named.
  static double scoreNamed(std::u16string_view text);
};

}  // namespace lingkit
