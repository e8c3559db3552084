/*
 * Logs 25 errors and checks that the record behind writeErrorXml holds the first 20 with their
 * times and sums up the other 5 in one closing note. Standard error is checked beside it, since
 * messages past the twentieth must still get there.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "searchutil/log/ErrorReport.h"
#include "searchutil/log/Logger.h"
#include "searchutil/xml/Element.h"
#include "tests/support/StderrCapture.h"

using namespace BRSearchUtil;

namespace {

// The only test of this program, since the count of errors is process-wide.
TEST(ErrorRecord, KeepsTheFirstTwentyAndCountsTheRest) {
  testsupport::StderrCapture capture;
  for (int i = 1; i <= 25; ++i) {
    std::string message = "error " + std::to_string(i) + (i == 1 ? " <a&b>" : "");
    Logger::log(3, message.c_str(), "f", i, "Test");
  }
  std::string text = capture.text();
  // Standard error shows the message raw, while the XML below must escape the same characters.
  EXPECT_NE(text.find("\" error 1 <a&b>\n"), std::string::npos);
  EXPECT_NE(text.find("\" error 25\n"), std::string::npos);

  XMLElement root("errors", 1);
  writeErrorXml(root);
  String xml;
  // Mask 1 matches the flag root was built with, and level 0 starts it without indentation.
  root.write(xml, 1, 0);
  std::string written(xml);
  // Only the shape of the time is checked: date, T, seconds and a signed zone offset.
  const std::string stamp =
      "timestamp=\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d\"";
  std::string pattern =
      "<errors>\n *<error-message " + stamp + ">error 1 &lt;a&amp;b&gt;</error-message>\n";
  for (int i = 2; i <= 20; ++i)
    pattern += " *<error-message " + stamp + ">error " + std::to_string(i) + "</error-message>\n";
  pattern += " *<error-message " + stamp +
             ">5 additional error messages have been written to the log file.</error-message>\n"
             "</errors>\n";
  // regex_match has to cover the whole text, so a missing, extra or misplaced entry fails as well.
  EXPECT_TRUE(std::regex_match(written, std::regex(pattern))) << written;

  clearErrorRecord();
  XMLElement cleared("errors", 1);
  writeErrorXml(cleared);
  String after;
  cleared.write(after, 1, 0);
  // The count survives clearing; only the note of the extra errors is left.
  EXPECT_EQ(std::string(after).find("error 1"), std::string::npos);
  EXPECT_NE(std::string(after).find(">5 additional error messages"), std::string::npos);
}

}  // namespace
