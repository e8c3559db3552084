/*
 * Runs the file converter over temporary files and checks the text that it writes to a stream,
 * appends to a string or returns as a summary. The fixture starts the wrapper library and names
 * the doc2text program before each test, and shuts the library down afterwards. The tests then
 * write a file, build a converter on its path and compare the outputs, or the exception that ends
 * the conversion. The byte limit sits in the shared global settings, so the test that lowers it
 * also has to raise it again.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "capi/base/APIGlobals.h"
#include "capi/base/CQXStringWriter.h"
#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXFileConverter.h"
#include "capi/util/TokenStreamText.h"
#include "inxight-wrapper/src/inxight_library.h"
#include "platform/linguistics/ResourceLocation.h"
#include "tests/support/TempDir.h"
#include "tests/support/WideText.h"

namespace {

using BRSearchUtil::String;
using Config = CQXTokenizerConfig;
using testsupport::TempDir;

// A stream whose writes fail from the first one on.
class FailingStream : public CQXStringWriter {
 public:
  explicit FailingStream(String& target) : CQXStringWriter(target) {}
  bool hasError() override { return failed; }
  // The system error is 32 even before a write; only the returned code follows the flag.
  BRSearchUtil::ErrorCode getError(int* systemError) override {
    if (systemError != nullptr) *systemError = 32;
    return failed ? BRSearchUtil::SOCKET_WRITE_FAILED : BRSearchUtil::OK;
  }
  // The text still goes to the base class and its count is returned, so the failure shows only
  // through hasError() and getError().
  unsigned write(const String& text) override {
    failed = true;
    return CQXStringWriter::write(text);
  }

 private:
  bool failed = false;
};

// Builds predictable text: word i is entry i % 10, and every twelfth word is followed by a full
// stop and a newline instead of a space. The two cycles differ in length, so sentences begin
// differently: the first with "river", the second, at i = 12, with "walks".
std::string words(unsigned count) {
  static const char* const kWords[] = {"river",  "stone",   "walks", "under", "the",
                                       "bright", "morning", "sky",   "and",   "water"};
  std::string text;
  for (unsigned i = 0; i < count; ++i)
    text += std::string(kWords[i % 10]) + (i % 12 == 11 ? ".\n" : " ");
  return text;
}

class FileConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp() keeps the test body from running, so no converter meets a library
    // that did not start.
    ASSERT_EQ(inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status), IXS_OK)
        << status.message;
    apiGlobals.setDoc2textCommand(DOC2TEXT_PROGRAM);
  }
  void TearDown() override { inxight_cleanup(&status); }

  inxight_status status;
  TempDir dir;
};

TEST_F(FileConverterTest, StreamsTheSameTextAsItAppendsAndKeepsASummary) {
  const std::string path = dir.write("notes.txt", words(1500));
  CQXFileConverter converter(path.c_str(), 10, Config::ENGLISH);
  String streamed;
  CQXStringWriter writer(streamed);
  converter.write(writer);
  String appended("before ");
  converter.getTokenText(appended);
  // The second conversion must begin at the start of the file again, and it must append: the
  // prefix has to survive.
  EXPECT_EQ(String("before ") + streamed, appended);
  EXPECT_EQ(streamed.lastChar(), '\n');
  EXPECT_NE(std::string(streamed).find("morning"), std::string::npos);

  const String summary = converter.getSummary(true);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the streamed text begins with the summary.
  EXPECT_EQ(std::string(streamed).rfind(std::string(summary), 0), 0u);
  String plain;
  tokenTextToPlainText(summary, plain);
  EXPECT_EQ(converter.getSummary(false), plain);
  // Three words of 5 letters, each with its space, make the 18 characters.
  EXPECT_EQ(std::string(plain).substr(0, 18), "river stone walks ");

  // Before any conversion the summary is computed on its own, and without a
  // summary size there is none.
  CQXFileConverter fresh(path.c_str(), 10, Config::ENGLISH);
  EXPECT_EQ(fresh.getSummary(true), summary);
  EXPECT_EQ(CQXFileConverter(path.c_str(), 0, Config::ENGLISH).getSummary(true), "");
}

TEST_F(FileConverterTest, TakesAtLeastOneChunkUpToTheByteLimit) {
  const std::string path = dir.write("long.txt", words(3000));
  apiGlobals.setMaxExternalFieldBytes(1);
  CQXFileConverter converter(path.c_str(), 10, Config::ENGLISH);
  String text;
  converter.getTokenText(text);
  // The first chunk is already longer than the limit of 1 byte but comes out whole, followed by a
  // newline. The limit therefore ends the conversion between chunks, not inside one.
  EXPECT_EQ(text, converter.getSummary(true) + "\n");
  String streamed;
  CQXStringWriter writer(streamed);
  converter.write(writer);
  EXPECT_EQ(streamed, text);
  // The setting outlives this test, and later conversions in the same process would otherwise also
  // stop after one chunk.
  apiGlobals.setMaxExternalFieldBytes(1000000);
}

// No identification runs for a language that ICU tokenizes, so its score of
// 0 says nothing about the text: long files of such languages are kept.
TEST_F(FileConverterTest, KeepsLongTextsOfIcuLanguages) {
  // 2000 words come to 11566 bytes, far more than the 4000 after which a poor score leads to
  // refusal.
  const std::string path = dir.write("long.txt", words(2000));
  for (Config::Language language : {Config::ARABIC, Config::DEFAULT_LANGUAGE}) {
    SCOPED_TRACE(language);
    CQXFileConverter converter(path.c_str(), 0, language);
    String streamed;
    CQXStringWriter writer(streamed);
    ASSERT_NO_THROW(converter.write(writer));
    EXPECT_GT(streamed.getLength(), 4000u);
  }
}

// Where identification ran and found nothing it trusts, the text is refused
// once more than 4000 bytes were streamed; what came before is already out.
TEST_F(FileConverterTest, RefusesPossiblyGarbageAfterIdentification) {
  // The standard fixes the output of this generator for a given seed, so the noise is the same on
  // every run and platform.
  std::mt19937 random(7);
  std::string noise;
  for (int i = 0; i < 30000; ++i) noise += static_cast<char>(random() % 256);
  const std::string path = dir.write("noise.bin", noise);
  CQXFileConverter converter(path.c_str(), 0, Config::UNKNOWN_LANGUAGE);
  String streamed;
  CQXStringWriter writer(streamed);
  try {
    converter.write(writer);
    FAIL() << "no exception; streamed " << streamed.getLength();
  } catch (const EQXLanguageIdentificationException& failure) {
    // The score at the end of the message is left out of the comparison; only the text before it
    // is fixed.
    EXPECT_EQ(std::string(failure.what())
                  .rfind("Document will not be tokenized due to poor language id score of ", 0),
              0u)
        << failure.what();
    EXPECT_GT(streamed.getLength(), 4000u);
  }
}

// Mostly Latin text in UTF-16 without a mark is recognised and tokenized, not
// taken for garbage: its words reach the stream beyond the garbage limit.
TEST_F(FileConverterTest, ReadsUtf16WithoutAByteOrderMark) {
  const std::u16string english = testsupport::repeatedLines(
      u"The committee reviewed the proposals during the afternoon session and decided that "
      u"the new library would open next spring.",
      6000);
  const std::u16string german = testsupport::repeatedLines(
      u"Die Häuser in der Altstadt wurden im letzten Jahrhundert sorgfältig "
      u"renoviert, und viele Familien möchten die engen Gassen nicht verlassen.",
      6000);
  struct Case {
    const std::u16string& text;
    bool bigEndian;
    const char* word;
  };
  const Case cases[] = {
      {english, false, "committee"},
      {english, true, "committee"},
      {german, false, "Häuser"},
      {german, true, "Häuser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + (c.bigEndian ? " big-endian" : " little-endian"));
    const std::string path = dir.write("wide.txt", testsupport::utf16Bytes(c.text, c.bigEndian));
    CQXFileConverter converter(path.c_str(), 0, Config::UNKNOWN_LANGUAGE);
    String streamed;
    CQXStringWriter writer(streamed);
    // An exception is recorded as a failure instead of ending the test, so the remaining cases
    // still run and the checks below show how much came out.
    try {
      converter.write(writer);
    } catch (const EQXAPIException& failure) {
      ADD_FAILURE() << failure.what();
    }
    EXPECT_GT(streamed.getLength(), 4000u);
    // For "Häuser" a match also shows that the output has the encoding of this literal and not the
    // UTF-16 of the file.
    EXPECT_NE(std::string(streamed).find(c.word), std::string::npos);
  }
}

TEST_F(FileConverterTest, ReportsStreamErrors) {
  const std::string path = dir.write("notes.txt", words(20));
  CQXFileConverter converter(path.c_str(), 0, Config::ENGLISH);
  String target;
  FailingStream stream(target);
  // The write call itself returns normally, so the converter has to ask the stream for its error.
  // The message then names the error code, without the system error.
  try {
    converter.write(stream);
    FAIL() << "no exception";
  } catch (const EQXIOException& failure) {
    EXPECT_STREQ(failure.what(), "Unable to write stream: SOCKET_WRITE_FAILED");
    EXPECT_EQ(failure.getErrorCode(), BRSearchUtil::SOCKET_WRITE_FAILED);
  }
}

}  // namespace
