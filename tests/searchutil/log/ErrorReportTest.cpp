/*
 * Checks the texts that the error reporting functions put on standard error: errors with their
 * system error, assertions, events and the crash note. Most tests capture the output and compare
 * it without the time and thread in front; the one for the fatal assertion needs a process of its
 * own.
 */
#include "searchutil/log/ErrorReport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/StderrCapture.h"
#include "tests/support/TempDir.h"

using namespace BRSearchUtil;
using testsupport::StderrCapture;

namespace {

// Cuts through the quote and space that close the thread attribute; a line without them comes back
// unchanged.
std::string afterThread(const std::string& line) {
  size_t quote = line.find("\" ");
  return quote == std::string::npos ? line : line.substr(quote + 2);
}

TEST(ErrorReport, ReportErrorNamesCodeContextPlaceAndSystemError) {
  StderrCapture capture;
  // errno is set right before the call because reportError takes the system error from it, not
  // from an argument.
  errno = EIO;
  reportError(FILE_READ_FAILED, "Reading", "F", 12);
  errno = ENOENT;
  // Without a context the "of" part falls away: the text says "in G", not "in Reading of F".
  reportError(FILE_OPEN_FAILED, nullptr, "G", 3);
  EXPECT_EQ(afterThread(capture.text().substr(0, capture.text().find('\n') + 1)),
            "Error FILE_READ_FAILED in Reading of F at line 12 (system error code 5: "
            "Input/output error)\n");
  EXPECT_NE(capture.text().find("\" Error FILE_OPEN_FAILED in G at line 3 (system error code 2: "
                                "No such file or directory)\n"),
            std::string::npos);
}

TEST(ErrorReport, SystemErrorTextKnownAndUnknown) {
  struct Case {
    int code;
    const char* text;
  };
  for (Case c : {Case{EACCES, "Permission denied"}, Case{99999, "Unknown error: 99999"},
                 Case{-4, "Unknown error: -4"}}) {
    String out("old");
    // The function replaces the old content and returns the very string it was given, so calls can
    // be chained.
    EXPECT_EQ(&systemErrorText(c.code, out), &out);
    EXPECT_EQ(out, c.text);
  }
}

TEST(ErrorReport, AssertionAndEventReportsAreLogged) {
  StderrCapture capture;
  assertionReport("parse", "index out of range");
  eventLogReport("disk nearly full", false);
  std::string text = capture.text();
  EXPECT_NE(text.find("\" ASSERT in routine parse: index out of range\n"), std::string::npos);
  EXPECT_NE(text.find("\" disk nearly full\n"), std::string::npos);
}

TEST(ErrorReport, AssertionFailedEndsTheProcess) {
  // EXPECT_DEATH runs the statement in a child process and matches the pattern against its
  // standard error, so the test program itself survives.
  EXPECT_DEATH(assertionFailed("check", "impossible"), "ASSERT in routine check: impossible");
}

TEST(ErrorReport, CrashNoteWritesStandardErrorAndCrashLog) {
  testsupport::TempDir dir;
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // The crash log is written to the current folder under a fixed name, so the test moves into a
  // temporary one and goes back at the end.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  // An older, longer note is overwritten from its start, not truncated.
  dir.write("CRASHLOG", std::string(120, 'x'));
  StderrCapture capture;
  crashNote(42, 7);
  std::string expected =
      "Attempting to dump stack trace\r\nProblematic thread is 42/7\r\nAttempt complete\r\n";
  EXPECT_EQ(capture.text(), expected);
  // The note is 78 bytes long (32 + 28 + 18), so the last 42 of the 120 old bytes must remain.
  EXPECT_EQ(testsupport::readFile(dir.file("CRASHLOG")),
            expected + std::string(120 - expected.size(), 'x'));
  ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
