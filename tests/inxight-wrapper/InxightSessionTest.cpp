/*
 * Drives one open index session through attaching documents, reading tokens and stemming single
 * words, with good, broken and failing input. The fixture opens the session over the initialised
 * library, and attach hands a Document to it as a callback that the wrapper reads from. The tokens
 * helper then walks the session to its end and reports the error that stopped it. A Document
 * remembers how far it was read, so a test that attaches it again must first set its position back
 * to 0.
 */
#include <string>
#include <vector>

#include "tests/inxight-wrapper/WrapperFixture.h"

namespace {

// A literal's bytes, NULs included.
template <size_t N>
std::string bytesOf(const char (&text)[N]) {
  // N also counts the NUL that ends the literal, so N - 1 drops that one and keeps those inside,
  // where a plain C string would stop.
  return std::string(text, N - 1);
}

using namespace wrappertest;

// One open index session for a test.
class SessionTest : public WrapperTest {
 protected:
  void SetUp() override {
    // The library must be up before a session can open; TearDown goes the other way and closes the
    // session before the cleanup.
    WrapperTest::SetUp();
    session = inxight_open_session(1, &status);
    ASSERT_NE(session, nullptr) << status.message;
  }
  void TearDown() override {
    EXPECT_EQ(inxight_close_session(session, &status), IXS_OK) << status.message;
    WrapperTest::TearDown();
  }

  // Attaches a document in the given names (null: detect).
  int32_t attach(Document& document, const char* language = "english",
                 const char* encoding = "utf_8", const char* format = "plaintext") {
    // The names live in members because the call takes their addresses and, where one is null,
    // writes the detected name back. The tests read them after the call.
    this->language = language;
    this->encoding = encoding;
    this->format = format;
    return inxight_set_token_source(session, &Document::read, &document, &this->language,
                                    &this->encoding, &this->format, &score);
  }

  std::string message() {
    inxight_status copy;
    return inxight_get_status(session, &copy) ? copy.message : "";
  }

  inxight_session* session = nullptr;
  const char* language = nullptr;
  const char* encoding = nullptr;
  const char* format = nullptr;
  float score = 0;
};

TEST_F(SessionTest, GivenNamesRunNoDetection) {
  Document document("Running dogs. The dogs' owner-runs");
  ASSERT_EQ(attach(document), IXS_OK);
  // With all three names given there is nothing to guess, and the score is exactly 100; a detected
  // document stays below that.
  EXPECT_EQ(score, 100.0f);
  EXPECT_STREQ(language, "english");
  int32_t error = -1;
  // The flag is true just for tokens that follow white space: "owner" has it, but not the first
  // word, the punctuation or "runs" after the hyphen. Punctuation has no variants.
  const std::vector<Token> expected = {
      {u"Running", false, {u"run"}}, {u"dogs", true, {u"dog"}}, {u".", false, {}},
      {u"The", true, {u"the"}},      {u"dogs", true, {u"dog"}}, {u"'", false, {}},
      {u"owner", true, {u"owner"}},  {u"-", false, {}},         {u"runs", false, {u"run"}},
  };
  EXPECT_EQ(tokens(session, error), expected);
  EXPECT_EQ(error, IXS_OK);
  // Exhausted: nothing further.
  EXPECT_TRUE(tokens(session, error).empty());
}

TEST_F(SessionTest, DetectionFillsTheNamesAndTheScore) {
  Document document(
      "The committee met on Tuesday to discuss the new budget for the city's public libraries, "
      "which have seen a sharp rise in visitors over the last two years.");
  ASSERT_EQ(attach(document, nullptr, nullptr, nullptr), IXS_OK) << message();
  EXPECT_STREQ(language, "english");
  EXPECT_STREQ(encoding, "utf_8");
  EXPECT_STREQ(format, "plaintext");
  EXPECT_GE(score, 2.0f);
  EXPECT_LT(score, 100.0f);
  int32_t error = 0;
  EXPECT_EQ(tokens(session, error).front().text, u"The");
}

TEST_F(SessionTest, DetectionWithoutContent) {
  // White space alone counts as no content, just like an empty document.
  for (const char* text : {"", " \n\t  "}) {
    Document document(text);
    EXPECT_EQ(attach(document, nullptr, nullptr, nullptr), IXS_QXAPI_LANGUAGE_ID_EXCEPTION);
    EXPECT_EQ(message(), "language detection failed: no content available");
  }
}

TEST_F(SessionTest, AttachingAgainStartsTheDocumentOver) {
  Document document("one two three");
  ASSERT_EQ(attach(document), IXS_OK);
  int32_t error = 0;
  const std::vector<Token> first = tokens(session, error);
  ASSERT_EQ(first.size(), 3u);
  // Without this the callback would go on from the end of the text and deliver nothing.
  document.position = 0;
  ASSERT_EQ(attach(document), IXS_OK);
  EXPECT_EQ(tokens(session, error), first);
  // Also in the middle of a document.
  document.position = 0;
  ASSERT_EQ(attach(document), IXS_OK);
  const char* text;
  unsigned length;
  bool group;
  // One token is taken and two are left, so the next attach must drop the rest of the old walk.
  ASSERT_TRUE(inxight_next_token(session, &text, &length, &group, &error));
  document.position = 0;
  ASSERT_EQ(attach(document), IXS_OK);
  EXPECT_EQ(tokens(session, error), first);
}

TEST_F(SessionTest, SourceFailureKeepsItsCodeAndMessage) {
  // Fails in the very first read, and later, after a whole segment of text.
  std::string longText;
  while (longText.size() < 100000) longText += "words and more words ";
  // At 0 the first read fails. At 60000 the source first delivers at least 60 pieces of up to 1000
  // bytes and then fails, well before the text ends.
  for (size_t failAfter : {size_t{0}, size_t{60000}}) {
    Document document(longText, 1000);
    document.failAfter = failAfter;
    document.failMessage = std::string(600, 'm');
    int32_t code = attach(document);
    int32_t error = code;
    // The failure may come out of attach or only later out of the token walk; error holds the code
    // of whichever met it.
    if (code == IXS_OK) tokens(session, error);
    EXPECT_EQ(error, IXS_QXAPI_TEXT_EXTRACTION_EXCEPTION) << failAfter;
    EXPECT_EQ(message(), std::string(511, 'm'));
  }
}

TEST_F(SessionTest, UnknownNamesAreKitFailures) {
  Document document("text");
  // Each call has one unknown name and leaves the others valid, so the code shows which name was
  // refused.
  EXPECT_EQ(attach(document, "klingon"), IXS_LANGUAGE_NOT_SUPPORTED);
  EXPECT_EQ(attach(document, "english", "utf_9"), IXS_ENCODING_NOT_SUPPORTED);
  EXPECT_EQ(attach(document, "english", "utf_8", "pdf"), IXS_UNKNOWN_FORMAT);
  EXPECT_NE(message(), "");
}

TEST_F(SessionTest, StemsOfSingleWords) {
  const char* text = nullptr;
  // Starts at 7 so that the check for 0 below proves that the failed call reset it.
  unsigned length = 7;
  int32_t error = 0;
  EXPECT_EQ(inxight_stem(session, "running", 7, &text, &length, &error), 0u);
  EXPECT_EQ(error, IXS_ERROR);
  EXPECT_EQ(message(), "word stemmer resources not initialized");
  EXPECT_EQ(length, 0u);

  // A word without a stem is no error: "domy" and "42" give a count of 0, an empty text and
  // IXS_OK.
  const struct {
    const char* language;
    const char* word;
    const char* stems;
  } cases[] = {{"english", "running", "run"}, {"english", "Runs", "run"},
               {"german", "Häuser", "haus"},  {"german", "Haus", "haus"},
               {"czech", "domy", ""},         {"english", "42", ""}};
  for (const auto& c : cases) {
    ASSERT_EQ(inxight_set_stem_language(session, c.language), IXS_OK) << message();
    const unsigned count = inxight_stem(session, c.word, static_cast<unsigned>(strlen(c.word)),
                                        &text, &length, &error);
    EXPECT_EQ(error, IXS_OK);
    EXPECT_EQ(std::string(text, length), c.stems) << c.word;
    EXPECT_EQ(count, *c.stems ? 1u : 0u) << c.word;
  }
  EXPECT_EQ(inxight_set_stem_language(session, "klingon"), IXS_RESOURCE_ABSENT);
}

// The generator that a closed session gives back keeps its stemmers, but the
// next session that gets it must still choose a language before it stems.
TEST_F(SessionTest, NextSessionChoosesItsOwnStemLanguage) {
  const char* text = nullptr;
  unsigned length = 0;
  int32_t error = 0;
  for (const char* language : {"english", "german", "english"}) {
    ASSERT_EQ(inxight_set_stem_language(session, language), IXS_OK) << message();
    ASSERT_EQ(inxight_close_session(session, &status), IXS_OK) << status.message;
    // Stored in the member again, so that TearDown closes the new session and not the one already
    // closed.
    session = inxight_open_session(1, &status);
    ASSERT_NE(session, nullptr) << status.message;
    // "Häuser" has six letters but 7 bytes in UTF-8, and the length is given in bytes.
    EXPECT_EQ(inxight_stem(session, "Häuser", 7, &text, &length, &error), 0u);
    EXPECT_EQ(message(), "word stemmer resources not initialized");
    ASSERT_EQ(inxight_set_stem_language(session, "german"), IXS_OK) << message();
    EXPECT_EQ(inxight_stem(session, "Häuser", 7, &text, &length, &error), 1u);
    EXPECT_EQ(std::string(text, length), "haus");
  }
}

TEST_F(SessionTest, BadInputGivesTokensOrACode) {
  const std::string inputs[] = {
      bytesOf("caf\xC3 \xFF\xFE broken \xED\xA0\x80 surrogate"),
      bytesOf("control\x01\x02\x1B bytes\0inside"),
      "<html><body><p>unclosed <b>bold <div><div><div>deep &amp; &bogus; <script>x()",
      std::string(70000, 'a'),
  };
  for (const std::string& input : inputs) {
    for (const char* format : {"plaintext", "html"}) {
      // Pieces of 7 bytes make multi-byte characters and tags fall across two reads.
      Document document(input, 7);
      const int32_t code = attach(document, "english", "utf_8", format);
      // Refusing the input with a code is allowed, but a document that was accepted must be walked
      // to its end without an error.
      if (code != IXS_OK) continue;
      int32_t error = 0;
      const std::vector<Token> found = tokens(session, error);
      EXPECT_EQ(error, IXS_OK) << message();
      if (input.size() == 70000) {
        // An over-long word comes out in pieces, without losing any of it.
        size_t letters = 0;
        // The size counts UTF-16 units, one for each "a", so the pieces must add up to 70000.
        for (const Token& token : found) letters += token.text.size();
        EXPECT_EQ(letters, 70000u);
      }
    }
  }
}

}  // namespace
