#include "platform/linguistics/LanguageScorer.h"

#include <cstdio>  // the detector's header needs FILE
// clang-format off
#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>
// clang-format on
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>

#include "platform/linguistics/Platform.h"

namespace lingkit {
namespace {

constexpr size_t sampleUnits = 4096;  // the detector is as sure on a few KB as on more
constexpr double realText = 2.0;
constexpr double plainShareOfRealText = 0.95;
constexpr double plainShareOfNamedText = 0.8;
// Detected languages count only for text that is mostly plain: random bytes
// read as UTF-16 look like reliable Korean to the detector.
constexpr double plainShareOfDetectedText = 0.9;

bool isPlain(UChar32 c) {
  if (c < 0x80) return c >= 0x20 && c != 0x7F;
  if (c == 0xFFFD) return false;
  return (U_GET_GC_MASK(c) &
          (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_ZS_MASK)) != 0;
}

// The share of the text's non-blank characters that real text is made of:
// letters, marks, digits, punctuation and printable ASCII. Decoded noise has many
// control characters, replacement characters and stray symbols.
double plainShare(std::u16string_view text) {
  size_t plain = 0, counted = 0;
  for (size_t i = 0; i < text.size();) {
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    if (c == u' ' || c == u'\n' || c == u'\r' || c == u'\t' || u_isUWhiteSpace(c)) continue;
    ++counted;
    if (isPlain(c)) ++plain;
  }
  return counted == 0 ? 0.0 : static_cast<double>(plain) / static_cast<double>(counted);
}

double scoreOf(double share, bool reliable, int percent) {
  if (reliable && share >= plainShareOfDetectedText)
    return realText + std::min(percent, 100) / 100.0;
  return share >= plainShareOfRealText ? realText : realText * share * share;
}

std::string sampleOf(std::u16string_view text) {
  text = text.substr(0, sampleUnits);
  if (!text.empty() && U16_IS_LEAD(text.back())) text.remove_suffix(1);
  std::string utf8(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  utf8.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return utf8;
}

const LanguageRow& rowOf(const Platform& platform, CLD2::Language language) {
  const LanguageRow* row = platform.findByDetectorCode(CLD2::LanguageCode(language));
  return row != nullptr ? *row : platform.defaultLanguage();
}

}  // namespace

LanguageVerdict LanguageScorer::detect(const Platform& platform, std::u16string_view text) {
  std::string sample = sampleOf(text);
  CLD2::CLDHints hints{nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE};
  CLD2::Language languages[3];
  int percents[3];
  double normalized[3];
  int textBytes = 0;
  bool reliable = false;
  CLD2::Language best = CLD2::ExtDetectLanguageSummary(
      sample.data(), static_cast<int>(sample.size()), true, &hints, CLD2::kCLDFlagBestEffort,
      languages, percents, normalized, nullptr, &textBytes, &reliable);
  LanguageVerdict verdict;
  const LanguageRow& first = rowOf(platform, best);
  verdict.candidates.push_back({&first, best == languages[0] ? percents[0] : 100});
  for (int i = 0; i < 3; ++i) {
    const LanguageRow& row = rowOf(platform, languages[i]);
    bool known = std::any_of(verdict.candidates.begin(), verdict.candidates.end(),
                             [&](const LanguageVerdict::Candidate& c) { return c.row == &row; });
    if (!known && percents[i] > 0) verdict.candidates.push_back({&row, percents[i]});
  }
  bool known = best != CLD2::UNKNOWN_LANGUAGE && &first != &platform.defaultLanguage();
  verdict.score = scoreOf(plainShare(text.substr(0, sampleUnits)), reliable && known,
                          verdict.candidates.front().percent);
  return verdict;
}

double LanguageScorer::scoreNamed(std::u16string_view text) {
  double share = plainShare(text.substr(0, sampleUnits));
  return share >= plainShareOfNamedText ? realText : scoreOf(share, false, 0);
}

}  // namespace lingkit
