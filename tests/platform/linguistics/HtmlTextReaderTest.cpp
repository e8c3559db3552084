/*
 * Checks that the HTML reader turns markup into plain text while it pulls its input in pieces from
 * a callback and pushes text to a sink. The reader callback returns 0 at the end of input, and the
 * sink returns false to stop early. Further tests cover encodings, very deep nesting, exceptions
 * thrown by either callback, and silence on broken input.
 */
#include "platform/linguistics/HtmlTextReader.h"

#include <gtest/gtest.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/support/StderrCapture.h"

namespace {

using lingkit::HtmlTextReader;
using namespace std::string_literals;

// The text of a document read in pieces of `step` bytes, blanks folded.
std::string textOf(const std::string& html, size_t step = 7, const std::string& encoding = {}) {
  size_t position = 0;
  std::string text;
  HtmlTextReader::parse(
      [&](char* buffer, size_t size) {
        // Takes the smallest of buffer, step and remaining bytes; once everything is read this is
        // 0 and ends the input.
        size_t n = std::min({size, step, html.size() - position});
        std::copy_n(html.data() + position, n, buffer);
        position += n;
        return n;
      },
      [&](std::string_view piece) {
        text += piece;
        return true;
      },
      encoding);
  // Folded only after the whole text is there, since a run of blanks may be spread over several
  // pieces.
  std::string folded;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    // Drops leading blanks and repeats, so at most one blank is left at the end for the line
    // below.
    if (blank && (folded.empty() || folded.back() == ' ')) continue;
    folded += blank ? ' ' : c;
  }
  if (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

TEST(HtmlTextReaderTest, ExtractsVisibleText) {
  struct Case {
    std::string html, text;
  } cases[] = {
      {"<html><head><title>T</title><style>p{x:y}</style><script>var a=1<2;</script></head>"
       "<body><p>one</p><p>two</p></body></html>",
       "T one two"},
      {"<p>caf&eacute; &amp; <b>bo</b>ld &#x263A; &lt;tag&gt;</p>", "café & bold ☺ <tag>"},
      {"<div>a<br>b<td>c</td></div><!-- hidden -->", "a b c"},
      {"<p>unclosed <i>tags <table><tr><td>cell</div></p> &bogus; end",
       "unclosed tags cell &bogus; end"},
      {"no markup at all", "no markup at all"},
      {"<SCRIPT type=x>alert(1)</SCRIPT>shown<noscript>not</noscript>", "shown"},
  };
  // The title counts as text, while script, style, noscript and comments do not. An unknown entity
  // stays as written.
  for (const Case& c : cases) EXPECT_EQ(textOf(c.html), c.text) << c.html;
}

TEST(HtmlTextReaderTest, HonoursTheGivenEncoding) {
  EXPECT_EQ(textOf("<p>H\xE4user</p>", 3, "windows-1252"), "Häuser");
  // No encoding is passed, so the meta element decides, although reads of 3 bytes tear it apart.
  EXPECT_EQ(textOf("<meta charset=\"windows-1252\"><p>H\xE4user</p>", 3), "Häuser");
}

TEST(HtmlTextReaderTest, SurvivesDeepNesting) {
  std::string html;
  // Leaves 400000 elements open, a depth at which one recursive call per level would exhaust the
  // stack.
  for (int i = 0; i < 200000; ++i) html += "<div><span>";
  html += "deep";
  EXPECT_NE(textOf(html, 65536).find("deep"), std::string::npos);
}

TEST(HtmlTextReaderTest, FailuresOfReaderAndSinkPassThrough) {
  // Never returns 0, so parsing can end only through the sink.
  auto endless = [](char* buffer, size_t size) {
    std::fill_n(buffer, size, 'a');
    return size;
  };
  EXPECT_THROW(
      HtmlTextReader::parse([](char*, size_t) -> size_t { throw std::out_of_range("read"); },
                            [](std::string_view) { return true; }),
      std::out_of_range);
  EXPECT_THROW(HtmlTextReader::parse(
                   endless, [](std::string_view) -> bool { throw std::length_error("sink"); }),
               std::length_error);
  size_t pieces = 0;
  // The third call makes pieces 3 and returns false; no fourth may follow.
  HtmlTextReader::parse(endless, [&](std::string_view) { return ++pieces < 3; });  // stops early
  EXPECT_EQ(pieces, 3u);
}

int hostErrors = 0;
void countHostError(void*, const char*, ...) { ++hostErrors; }

// Broken bytes and broken markup are read as well as they can be, and the
// parser's complaints go nowhere: not to standard error, and not to the
// handler that the host process set for its own use of the parser, which
// stays in place afterwards.
TEST(HtmlTextReaderTest, BrokenInputPrintsNothing) {
  const struct {
    std::string html, encoding;
  } cases[] = {
      {"<p>caf\xE9 \xFF\xFE\x80 bad bytes</p>", ""},
      {"<meta charset=\"utf-8\"><p>\xC3\x28 \xF0\x28\x8C\x28</p>", ""},
      {"<p>\x1B$B\xFF\xFF</p>", "ISO-2022-JP"},
      {"<p>\x81\x81\xFF</p>", "Shift_JIS"},
      {"<meta charset=\"utf-16\"><p>\xD8\x00 odd</p>"s, ""},
      {"<p <<a href=\"x>&#xD800; </td></table>< / >\x01\x02", ""},
  };
  {
    testsupport::StderrCapture capture;
    // The texts are ignored here; only the silence counts.
    for (const auto& c : cases) textOf(c.html, 5, c.encoding);
    EXPECT_EQ(capture.text(), "");
  }
  hostErrors = 0;
  xmlSetGenericErrorFunc(nullptr, countHostError);
  for (const auto& c : cases) textOf(c.html, 5, c.encoding);
  EXPECT_EQ(hostErrors, 0);
  // Calls the installed handler directly: a count of exactly 1 shows that it is still the host's.
  xmlGenericError(xmlGenericErrorContext, "the host's own message");
  EXPECT_EQ(hostErrors, 1);
  // Null puts the library's default handler back for later tests.
  xmlSetGenericErrorFunc(nullptr, nullptr);
}

}  // namespace
