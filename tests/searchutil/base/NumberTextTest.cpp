/*
 * Pins how doubles become text and how text is parsed back: exponents with a sign and three
 * digits, long results kept whole, and a decimal point whatever numeric locale the process has
 * set.
 */
#include "searchutil/base/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TempDir.h"

using BRSearchUtil::formatNumber;
using BRSearchUtil::String;

namespace {

std::string text(const String& s) { return std::string(static_cast<char*>(s), s.getLength()); }

}  // namespace

TEST(NumberText, ExponentsHaveASignAndThreeDigits) {
  // With its default six significant digits, %G keeps 100000 plain but turns 123456789 into
  // 1.23457E+008.
  const struct {
    double value;
    const char* format;
    const char* expected;
  } cases[] = {
      {0.5, "%.7E", "5.0000000E-001"},
      {0.00001, "%G", "1E-005"},
      {1.5e300, "%G", "1.5E+300"},
      {2.5e-310, "%G", "2.5E-310"},
      {123456789.0, "%G", "1.23457E+008"},
      {0.25, "%G", "0.25"},
      {100000, "%G", "100000"},
      {-3e10, "%.7E", "-3.0000000E+010"},
      {1e5, "%g", "100000"},
      {1e-7, "%e", "1.000000e-007"},
      {0, "%.7E", "0.0000000E+000"},
      {2, "%#.0E", "2.E+000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(formatNumber(c.value, c.format)), c.expected) << c.format;
}

TEST(NumberText, LongResultsAreWholeAndNotTruncated) {
  const String wide(1e300, "%f");
  // 1e300 has 301 digits before the point; the point and six decimals add 7.
  EXPECT_EQ(wide.getLength(), 301u + 7u);
  EXPECT_EQ(text(wide).substr(0, 4), "1000");
  EXPECT_EQ(text(wide).substr(text(wide).size() - 7), ".000000");
  EXPECT_EQ(text(String(1.0, "%40.3f")), std::string(35, ' ') + "1.000");
}

TEST(NumberText, IgnoresTheHostsNumericLocale) {
  testsupport::TempDir dir;
  const std::string command =
      "localedef -i de_DE -f UTF-8 " + dir.file("de_DE.UTF-8") + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "cannot build a German locale here";
  // This must come before setlocale, which searches LOCPATH for the locale just built.
  setenv("LOCPATH", dir.path().c_str(), 1);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  char host[32];
  std::snprintf(host, sizeof host, "%.1f", 0.5);
  ASSERT_STREQ(host, "0,5");  // the host really formats with a comma now
  EXPECT_EQ(text(String(0.5, "%.7E")), "5.0000000E-001");
  EXPECT_EQ(text(String(1234.5, "%G")), "1234.5");
  EXPECT_EQ(String("  12").toInt(), 12);
  const char* numberText = "2.5e1,5";
  const char* end = nullptr;
  EXPECT_EQ(BRSearchUtil::parseNumber(numberText, &end), 25.0);
  // Parsing stops at the comma even under the German locale, so only the five characters "2.5e1"
  // are consumed.
  EXPECT_EQ(end, numberText + 5);
  // The locale belongs to the whole process, so later tests would inherit the comma.
  std::setlocale(LC_ALL, "C");
}
