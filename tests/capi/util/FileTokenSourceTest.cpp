/*
 * Covers two sources that feed the contents of a file to a tokenizer. One delivers the bytes as
 * they are; the other decides from the language, the identified type and the file name whether to
 * read from disk or to take the text that doc2text extracts. It decides while it is constructed
 * and records format and encoding in the caller's configuration, and canParseHTML() can later move
 * an HTML file over to extraction. Scripts give fixed answers in place of doc2text, except in the
 * last test, which runs the real program.
 */
#include <gtest/gtest.h>

#include <string>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXFileTokenSource.h"
#include "capi/util/CQXRawFileTokenSource.h"
#include "capi/util/CQXTokenizerConfig.h"
#include "tests/capi/util/ScriptedChild.h"
#include "tests/support/TempDir.h"

namespace {

using Config = CQXTokenizerConfig;
using testsupport::ScriptedChild;
using testsupport::TempDir;

// Identifies a document by the number on its first line and extracts every
// document as the UTF-16 text "doc".
constexpr const char* kIdentifyByFirstLine =
    "case \"$1\" in\n"
    "--fileid-mode) read t < \"$2\"; printf \"$(printf '\\\\%03o' "
    "\"$t\")\\\\000\\\\000\\\\000\";;\n"
    "*) start; request; answer 0 0 'd\\000o\\000c\\000'; request; answer 0 0 ''; request;;\n"
    "esac";

// Reads until a read returns 0. Appending by count keeps the NUL bytes of UTF-16 text.
std::string readAll(CQXTokenSource& source) {
  std::string bytes;
  char buffer[64];
  while (unsigned count = source.read(buffer, sizeof buffer)) bytes.append(buffer, count);
  return bytes;
}

TEST(RawFileTokenSourceTest, ReadsTheFileAndStartsOver) {
  TempDir dir;
  const std::string path = dir.write("a.txt", "raw bytes\r\nhere");
  CQXRawFileTokenSource source(path.c_str());
  EXPECT_EQ(readAll(source), "raw bytes\r\nhere");
  // With the source rewound before it is copied, both start at the first byte, and reading one to
  // its end must not move the other.
  source.reset();
  CQXRawFileTokenSource copy(source);
  EXPECT_EQ(readAll(source), "raw bytes\r\nhere");
  EXPECT_EQ(readAll(copy), "raw bytes\r\nhere");
  EXPECT_FALSE(source.canParseHTML());
  try {
    CQXRawFileTokenSource missing(dir.file("missing").c_str());
    FAIL() << "no exception";
  } catch (const EQXTokenizerException& failure) {
    EXPECT_STREQ(failure.what(), "CQXRawFileTokenSource unable to open file for reading.");
  }
  // Opening a directory succeeds, so unlike the nonexistent file above it fails only at the first
  // read.
  CQXRawFileTokenSource directory(dir.path().c_str());
  char buffer[4];
  EXPECT_THROW(directory.read(buffer, sizeof buffer), EQXTokenizerException);
}

// Which files are read from disk and which through doc2text, and what the
// configuration learns on the way.
TEST(FileTokenSourceTest, ChoosesBetweenDiskAndDoc2text) {
  struct Case {
    Config::Language language;
    const char* name;
    int type;
    bool throughDoc2text;
    Config::Format format;
    Config::Encoding encoding;
  };
  // Types 0, 1 and 2 are read from disk, other types are extracted and become plain UCS-2 text.
  // With type 1 the last extension decides between plain text and HTML, and case matters:
  // page.htmx counts as HTML, page.html.txt and REPORT.HTML do not. Hebrew and Arabic are
  // extracted whatever the type, because they are never identified.
  const Case cases[] = {
      {Config::JAPANESE, "a.txt", 1, false, Config::PLAINTEXT, Config::UNKNOWN_ENCODING},
      {Config::UNKNOWN_LANGUAGE, "a.txt", 2, false, Config::HTML, Config::UNKNOWN_ENCODING},
      {Config::ENGLISH, "a.bin", 0, false, Config::UNKNOWN_FORMAT, Config::UNKNOWN_ENCODING},
      {Config::ENGLISH, "report.html", 1, false, Config::HTML, Config::UNKNOWN_ENCODING},
      {Config::ENGLISH, "page.htm", 1, false, Config::HTML, Config::UNKNOWN_ENCODING},
      {Config::ENGLISH, "page.htmx", 1, false, Config::HTML, Config::UNKNOWN_ENCODING},
      {Config::ENGLISH, "page.html.txt", 1, false, Config::PLAINTEXT, Config::UNKNOWN_ENCODING},
      {Config::ENGLISH, "REPORT.HTML", 1, false, Config::PLAINTEXT, Config::UNKNOWN_ENCODING},
      {Config::ENGLISH, "x.pdf", 7, true, Config::PLAINTEXT, Config::UCS_2},
      {Config::ENGLISH, "x.doc", -1, true, Config::PLAINTEXT, Config::UCS_2},
      {Config::HEBREW, "a.txt", 1, true, Config::PLAINTEXT, Config::UCS_2},
      {Config::ARABIC, "a.html", 2, true, Config::PLAINTEXT, Config::UCS_2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.language));
    TempDir dir;
    ScriptedChild child(dir, kIdentifyByFirstLine);
    // The script answers with the number on the first line, and the whole content is what a read
    // from disk must return.
    const std::string content = std::to_string(c.type) + "\nbody";
    const std::string path = dir.write(c.name, content);
    Config config;
    config.setLanguage(c.language);
    CQXFileTokenSource source(path.c_str(), &config);
    EXPECT_EQ(source.readsThroughDoc2text(), c.throughDoc2text);
    EXPECT_EQ(config.getFormat(), c.format);
    EXPECT_EQ(config.getEncoding(), c.encoding);
    // The explicit length of 6 is needed because a plain C string would end at the first NUL,
    // after "d".
    EXPECT_EQ(readAll(source), c.throughDoc2text ? std::string("d\0o\0c\0", 6) : content);
    // ICU languages skip the identification.
    EXPECT_EQ(child.recorded().find("--fileid-mode") != std::string::npos, config.usesInxight());
  }
}

TEST(FileTokenSourceTest, AskingForHtmlSwitchesToDoc2text) {
  TempDir dir;
  ScriptedChild child(dir, kIdentifyByFirstLine);
  const std::string path = dir.write("page.html", "2\n<p>x</p>");
  Config config;
  config.setLanguage(Config::ENGLISH);
  CQXFileTokenSource source(path.c_str(), &config);
  EXPECT_EQ(config.getFormat(), Config::HTML);
  char buffer[4];
  // These 4 bytes still come from disk. After the switch below, reading begins at the start of the
  // extracted text and not at offset 4, so all 6 bytes follow.
  EXPECT_EQ(source.read(buffer, 4), 4u);
  // This is more than a query: it changes the source and the configuration, so the checks of the
  // new state have to come after it.
  EXPECT_TRUE(source.canParseHTML());
  EXPECT_TRUE(source.readsThroughDoc2text());
  EXPECT_EQ(config.getEncoding(), Config::UCS_2);
  EXPECT_EQ(config.getFormat(), Config::PLAINTEXT);
  EXPECT_EQ(readAll(source), std::string("d\0o\0c\0", 6));
}

TEST(FileTokenSourceTest, PassesOnAFailedIdentification) {
  TempDir dir;
  // The script delivers an answer and then exits with 5; the exit code wins over the output.
  ScriptedChild child(dir, "printf '\\001\\000'; exit 5");
  // Counted once the script is in place, so that the comparison at the end shows only what the
  // throwing constructor left open.
  const int descriptors = testsupport::openDescriptorCount();
  Config config;
  try {
    CQXFileTokenSource source(dir.write("a.txt", "x").c_str(), &config);
    ADD_FAILURE() << "no exception";
  } catch (const EQXTextExtractionException& failure) {
    EXPECT_STREQ(failure.what(), "doc2text process terminated with error code 5");
  }
  EXPECT_EQ(testsupport::openDescriptorCount(), descriptors);
}

// The program that the library runs in production, on files of its own.
TEST(FileTokenSourceTest, WorksWithTheRealProgram) {
  TempDir dir;
  apiGlobals.setDoc2textCommand(DOC2TEXT_PROGRAM);
  // The name has no extension, so nothing in it hints at the format.
  const std::string text = dir.write("note", "plain words\n");
  Config plain;
  CQXFileTokenSource direct(text.c_str(), &plain);
  EXPECT_FALSE(direct.readsThroughDoc2text());
  EXPECT_EQ(plain.getFormat(), Config::PLAINTEXT);
  EXPECT_EQ(readAll(direct), "plain words\n");

  Config icu;
  // The words are English, but the language setting alone is enough to send the file through
  // extraction.
  icu.setLanguage(Config::ARABIC);
  CQXFileTokenSource extracted(text.c_str(), &icu);
  EXPECT_TRUE(extracted.readsThroughDoc2text());
  const std::string utf16 = readAll(extracted);
  // Five letters of two bytes each, low byte first, make the 10 bytes searched for.
  EXPECT_NE(utf16.find(std::string("w\0o\0r\0d\0s\0", 10)), std::string::npos);
}

}  // namespace
