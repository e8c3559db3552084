/*
 * Checks both directions of text conversion: UnicodeToX normalizes UTF-16 text and appends it in a
 * named encoding, and XToUnicode decodes bytes back to UTF-16.
 */
#include "platform/linguistics/TextConverters.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/linguistics/KitError.h"

namespace {

using lingkit::NormalizationForm;

std::u16string asUnits(const std::string& bytes) {
  // Reads the bytes in the byte order of the machine and drops an odd last byte.
  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return units;
}

TEST(TextConvertersTest, WritesNormalizedTextInTheTargetEncoding) {
  lingkit::UnicodeToX utf16("utf_16", NormalizationForm::nfc);
  std::string out;
  utf16.append(u"Cafe\u0301", out);  // decomposed é
  EXPECT_EQ(asUnits(out), u"Café");
  EXPECT_EQ(asUnits(utf16.separator()), u" ");
  // The same converter changes its form in mid-use. NFKC also folds compatibility characters, so
  // full-width letters and ① become plain "ABC1".
  utf16.setNormalization(NormalizationForm::nfkc);
  out.clear();
  utf16.append(u"ＡＢＣ①", out);
  EXPECT_EQ(asUnits(out), u"ABC1");

  lingkit::UnicodeToX utf8("utf_8", NormalizationForm::nfc);
  // The "x" must survive, since append adds to the string and does not replace it.
  out = "x";
  utf8.append(u"Häuser \xD800", out);  // a lone surrogate is substituted
  EXPECT_EQ(out, "xHäuser \xEF\xBF\xBD");
  EXPECT_EQ(utf8.separator(), " ");

  lingkit::UnicodeToX latin("cp_1252", NormalizationForm::nfc);
  out.clear();
  latin.append(u"Häuser", out);
  EXPECT_EQ(out, "H\xE4user");
}

TEST(TextConvertersTest, ReadsBytesOfTheKitsEncodings) {
  std::u16string out;
  lingkit::XToUnicode("utf_8").convert("stem \xC3\xA9 \xFF", out);
  EXPECT_EQ(out, u"stem é \uFFFD");
  // out is not cleared, so convert has to replace the earlier text.
  lingkit::XToUnicode("cp_1251").convert("\xC4\xEE\xEC", out);
  EXPECT_EQ(out, u"Дом");
  EXPECT_THROW(lingkit::XToUnicode("utf8"), lingkit::KitError);
  EXPECT_THROW(lingkit::UnicodeToX("latin9", NormalizationForm::nfc), lingkit::KitError);
}

}  // namespace
