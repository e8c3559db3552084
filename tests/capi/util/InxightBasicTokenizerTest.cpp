/*
 * Drives the complete tokenizer, from language detection to token text and stems, over the Inxight
 * wrapper and ICU. A fully known configuration goes straight to tokenizing; otherwise detection
 * reads from the source, stores its findings in the configuration and so settles which of the two
 * does the work. Wrapper sessions are capped at one here, so many tests end by probing whether a
 * session can be opened, above all after an exception. The test source can cut its reads and throw
 * at a chosen offset, which shows whether its exceptions arrive with their type intact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXInxightBasicTokenizer.h"
#include "capi/util/CQXTokenizer.h"
#include "platform/linguistics/ResourceLocation.h"

namespace {

// A literal's bytes, NULs included.
template <size_t N>
std::string bytesOf(const char (&text)[N]) {
  // N counts the closing NUL of the literal, so N - 1 drops that one and keeps those inside.
  return std::string(text, N - 1);
}

using Config = CQXTokenizerConfig;

std::string str(const BRSearchUtil::String& s) { return std::string(s, s.getLength()); }

// Bytes handed out in reads of at most `step` bytes; throws `failure` once
// `failAfter` bytes were read.
class SteppedSource : public CQXTokenSource {
 public:
  explicit SteppedSource(std::string text, unsigned step = 4096)
      : bytes(std::move(text)), step(step) {}
  // The failure settings stay, so a source that has failed fails at the same offset again in the
  // next pass.
  void reset() override { position = 0; }
  unsigned read(void* buffer, unsigned size) override {
    // With failAfter at 0 the very first read throws. At 70000, reads of 1000 bytes succeed 70
    // times before the next one throws.
    if (position >= failAfter) throwFailure();
    // Including the distance to failAfter keeps a read from passing the failure point. The check
    // above has made sure that this difference is positive, and with the default npos it is too
    // large to matter.
    const size_t n =
        std::min({size_t{size}, size_t{step}, bytes.size() - position, failAfter - position});
    std::memcpy(buffer, bytes.data() + position, n);
    position += n;
    return static_cast<unsigned>(n);
  }

  size_t failAfter = std::string::npos;
  int failKind = 0;  // 0 text extraction, 1 language identification, 2 plain tokenizer
  std::string failMessage = "cannot read the file";

 private:
  void throwFailure() const {
    const BRSearchUtil::String message(failMessage.c_str());
    if (failKind == 0) throw EQXTextExtractionException(message);
    if (failKind == 1) throw EQXLanguageIdentificationException(message);
    throw EQXTokenizerException(message);
  }

  std::string bytes;
  unsigned step;
  size_t position = 0;
};

// The wrapper over the bundled kit, with a session cap of 1 so that a
// session that is not given back blocks the next tokenizer.
class InxightTokenizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cap is set only around the initialization, so it must be in place before that call, and
    // it does not stay behind in the environment of the process.
    setenv("BRSEARCH_INXIGHT_SESSION_CAP", "1", 1);
    ASSERT_EQ(inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status), IXS_OK)
        << status.message;
    unsetenv("BRSEARCH_INXIGHT_SESSION_CAP");
  }
  void TearDown() override { inxight_cleanup(&status); }

  // Whether a session of the cache can be opened within a second, that is
  // whether constructing a tokenizer would not block. A probe that stays
  // blocked is left to the end of the process; the test fails anyway.
  static bool slotFree(bool indexing) {
    // The flag is shared by value because a detached probe may still write to it after this
    // function has returned. Its status lives in the thread for the same reason.
    auto opened = std::make_shared<std::atomic<bool>>(false);
    std::thread probe([opened, indexing] {
      inxight_status own;
      // The session is closed as soon as it is open, so a successful probe leaves the slot free.
      inxight_close_session(inxight_open_session(indexing ? 1 : 0, &own), &own);
      *opened = true;
    });
    // Polls 200 times at 5 ms, about a second, because joining a blocked probe would hang the
    // test.
    for (int i = 0; i < 200 && !*opened; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!*opened) {
      probe.detach();
      return false;
    }
    probe.join();
    return true;
  }

  // Joining the chunks makes the comparisons independent of where one chunk ends and the next
  // begins.
  static std::string allTokenText(CQXTokenizer& tokenizer) {
    std::string all;
    BRSearchUtil::String chunk;
    while (tokenizer.nextTokenText(chunk)) all += str(chunk);
    return all;
  }

  inxight_status status;
};

TEST_F(InxightTokenizerTest, KnownConfigurationRunsNoDetection) {
  Config config(Config::ENGLISH, Config::UTF_8, Config::PLAINTEXT);
  SteppedSource source("Running dogs.");
  CQXTokenizer tokenizer(config, source, true);
  // Detection would have stored its own score here.
  EXPECT_EQ(config.getGoodness(), 100.0f);
  // A group holds the word as written, its lower-case form if that differs, and the stem with an
  // underscore at its end. "Running" gives running and run_, while "dogs" is lower case already
  // and gives only dog_.
  EXPECT_EQ(allTokenText(tokenizer),
            "\\{ Running \\{ running \\{ run_ \\} \\{ dogs \\{ dog_ \\} \\~ \\? . ");
}

TEST_F(InxightTokenizerTest, UnknownLanguageIsDetected) {
  const std::string english =
      "The committee met on Tuesday to discuss the new budget for the city's public libraries, "
      "which have seen a sharp rise in visitors over the last two years.";
  // With "en" the language is given, but encoding and format are still open; both codes have to
  // end in the same configuration.
  const char* codes[] = {"zz", "en"};
  for (const char* code : codes) {
    Config config(Config::getLanguageFromCode(code), Config::UNKNOWN_ENCODING,
                  Config::UNKNOWN_FORMAT);
    SteppedSource source(english);
    CQXTokenizer tokenizer(config, source, false);
    EXPECT_EQ(config.getLanguage(), Config::ENGLISH) << code;
    EXPECT_EQ(config.getEncoding(), Config::UTF_8);
    EXPECT_EQ(config.getFormat(), Config::PLAINTEXT);
    EXPECT_GE(config.getGoodness(), 2.0f);
    // A stem need not be a dictionary word: "committee" is reduced to committe_.
    EXPECT_NE(allTokenText(tokenizer).find("\\{ committee \\{ committe_ \\}"), std::string::npos);
  }
}

TEST_F(InxightTokenizerTest, DetectedIcuLanguageStartsIcuFromTheFirstByte) {
  Config config;
  SteppedSource source(
      "שלום עולם, זהו מסמך בעברית שנכתב כדי לבדוק את זיהוי השפה של המערכת כולה ולוודא "
      "שהטקסט מגיע אל המפרק הנכון מההתחלה");
  CQXTokenizer tokenizer(config, source, true);
  EXPECT_EQ(config.getLanguage(), Config::HEBREW);
  BRSearchUtil::String token;
  bool space, punctuation;
  // Detection has already read from the source, so getting the first word of the text shows that
  // those bytes are not lost to ICU.
  ASSERT_TRUE(tokenizer.nextToken(token, space, punctuation));
  EXPECT_EQ(str(token), "שלום");
  // ICU holds no wrapper session.
  EXPECT_TRUE(slotFree(true));
}

TEST_F(InxightTokenizerTest, LanguageOutsideTheTableGoesToIcuAsTheDefault) {
  Config config;
  SteppedSource source(
      "Mae Cymru yn wlad sy'n rhan o'r Deyrnas Unedig ac ynys Prydain. Mae'n ffinio â Lloegr i'r "
      "dwyrain, Môr Hafren a Môr Iwerddon i'r de a'r gorllewin, a Bae Lerpwl i'r gogledd.");
  CQXTokenizer tokenizer(config, source, true);
  // The text is Welsh. A language that is detected but not in the table leads to the default
  // language and not to an error.
  EXPECT_EQ(config.getLanguage(), Config::DEFAULT_LANGUAGE);
  // ICU adds a lower-case form but no stem, so the group closes right after "mae".
  EXPECT_EQ(allTokenText(tokenizer).rfind("\\{ Mae \\{ mae \\} \\{ Cymru ", 0), 0u);
}

TEST_F(InxightTokenizerTest, DefaultLanguageCodeGoesToIcuWithoutDetection) {
  Config config(Config::getLanguageFromCode("--"), Config::UTF_8, Config::PLAINTEXT);
  SteppedSource source("Running dogs");
  CQXTokenizer tokenizer(config, source, true);
  EXPECT_EQ(str(config.getLocale().getName()), "en");
  // Without stems, "dogs" has no second form and stands outside any group, unlike in the test with
  // English.
  EXPECT_EQ(allTokenText(tokenizer), "\\{ Running \\{ running \\} dogs ");
  EXPECT_TRUE(slotFree(true));
}

TEST_F(InxightTokenizerTest, EmptyDocumentFailsDetection) {
  Config config;
  // With nothing to judge, detection fails inside the constructor, which must not leave a session
  // open.
  SteppedSource source("");
  try {
    CQXTokenizer tokenizer(config, source, true);
    ADD_FAILURE() << "no exception";
  } catch (const EQXLanguageIdentificationException& failure) {
    EXPECT_STREQ(failure.what(), "language detection failed: no content available");
  }
  EXPECT_TRUE(slotFree(true));
}

TEST_F(InxightTokenizerTest, IndexedVariantsMatchSearchedStems) {
  // Each row pairs an indexed word with another form used in a search. The search can find it only
  // if both lead to the same stem, as "runs" and "running" both lead to run_.
  const struct {
    Config::Language language;
    const char* indexed;
    const char* searched;
    const char* form;
  } cases[] = {
      {Config::ENGLISH, "runs", "running", "run_"},
      {Config::ENGLISH, "Running", "runs", "run_"},
      {Config::GERMAN, "Häuser", "Haus", "haus_"},
      {Config::FRENCH, "chevaux", "cheval", "cheval_"},
  };
  for (const auto& c : cases) {
    std::string indexedText;
    {
      // The block ends this tokenizer before the searching one is built, so the two do not hold
      // sessions at the same time.
      Config config(c.language, Config::UTF_8, Config::PLAINTEXT);
      SteppedSource source(c.indexed);
      CQXTokenizer tokenizer(config, source, true);
      indexedText = allTokenText(tokenizer);
    }
    Config config(c.language, Config::UTF_8, Config::PLAINTEXT);
    CQXBufferTokenSource source(c.searched, static_cast<unsigned>(strlen(c.searched)));
    CQXTokenizer tokenizer(config, source, false);
    BRSearchUtil::String stems;
    // The word is passed in directly; no token has to be read from the source first.
    EXPECT_GT(tokenizer.getStems(c.searched, stems), 0u);
    EXPECT_NE(str(stems).find(c.form), std::string::npos) << str(stems);
    // The opening mark in front makes sure that the stem stands as an entry of its own and is not
    // the end of a longer word.
    EXPECT_NE(indexedText.find(std::string("\\{ ") + c.form), std::string::npos) << indexedText;
  }
}

TEST_F(InxightTokenizerTest, LowerCasingFollowsTheLanguage) {
  Config config(Config::TURKISH, Config::UTF_8, Config::PLAINTEXT);
  SteppedSource source("ISTANBUL");
  CQXTokenizer tokenizer(config, source, true);
  EXPECT_EQ(allTokenText(tokenizer).rfind("\\{ ISTANBUL \\{ \xC4\xB1stanbul ", 0), 0u);
}

TEST_F(InxightTokenizerTest, TokensSplitAtPunctuationAndGlue) {
  Config config(Config::ENGLISH, Config::UTF_8, Config::PLAINTEXT);
  SteppedSource source("U.S.A e-mail");
  CQXTokenizer tokenizer(config, source, false);
  std::vector<std::pair<std::string, bool>> tokens;
  BRSearchUtil::String token;
  bool space, punctuation;
  while (tokenizer.nextToken(token, space, punctuation)) tokens.emplace_back(str(token), space);
  // "U.S.A" falls into five tokens and "e-mail" into three. The text has a single blank, so only
  // "e" carries the flag.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"U", false}, {".", false}, {"S", false}, {".", false},
      {"A", false}, {"e", true},  {"-", false}, {"mail", false}};
  EXPECT_EQ(tokens, expected);
}

TEST_F(InxightTokenizerTest, ResetAfterTheLastTokenDeliversTheTokensAgain) {
  Config config(Config::ENGLISH, Config::UTF_8, Config::PLAINTEXT);
  SteppedSource source("walking home");
  CQXTokenizer tokenizer(config, source, true);
  const std::string first = allTokenText(tokenizer);
  ASSERT_FALSE(first.empty());
  // The source is not touched here; this one call must be enough to get the whole text again.
  tokenizer.reset();
  EXPECT_EQ(allTokenText(tokenizer), first);
}

TEST_F(InxightTokenizerTest, TokensDoNotDependOnHowTheSourceCutsItsReads) {
  // The accented letters take two bytes and the dash three, so short reads split them.
  std::string text;
  while (text.size() < 40000) text += "Größe über Straße naïve café — ";
  std::string whole;
  // The first step is larger than the text of a little over 40000 bytes, so the reference run is
  // not cut by the source.
  for (unsigned step : {65536u, 1u, 3u, 4097u}) {
    Config config(Config::GERMAN, Config::UTF_8, Config::PLAINTEXT);
    SteppedSource source(text, step);
    CQXTokenizer tokenizer(config, source, true);
    const std::string all = allTokenText(tokenizer);
    // The first run becomes the reference and is compared with itself; the other three are
    // measured against it.
    if (whole.empty()) whole = all;
    EXPECT_EQ(all, whole) << step;
  }
}

TEST_F(InxightTokenizerTest, SourceFailuresComeBackAsTheirOwnKind) {
  std::string text;
  while (text.size() < 100000) text += "plenty of words to read ";
  for (int kind : {0, 1, 2}) {
    // The first value fails before any text is read, the second in the middle of a text of a
    // little over 100000 bytes.
    for (size_t failAfter : {size_t{0}, size_t{70000}}) {
      Config config(Config::ENGLISH, Config::UTF_8, Config::PLAINTEXT);
      SteppedSource source(text, 1000);
      source.failAfter = failAfter;
      source.failKind = kind;
      source.failMessage = std::string(600, 'q');
      try {
        CQXTokenizer tokenizer(config, source, true);
        // A failure that comes only after construction surfaces while the tokens are read, so the
        // text has to be drained inside the try block.
        allTokenText(tokenizer);
        ADD_FAILURE() << "no exception";
      } catch (const EQXTokenizerException& failure) {
        // Of the 600 characters 511 come back: a long message is cut, for all three kinds alike.
        EXPECT_EQ(std::string(failure.what()), std::string(511, 'q'));
        // The two special exceptions derive from EQXTokenizerException and land in the same
        // handler, so only a cast tells whether the kind survived. For kind 2 both casts must
        // fail.
        const bool extraction = dynamic_cast<const EQXTextExtractionException*>(&failure);
        const bool identification =
            dynamic_cast<const EQXLanguageIdentificationException*>(&failure);
        EXPECT_EQ(extraction, kind == 0);
        EXPECT_EQ(identification, kind == 1);
      }
      // The tokenizer that threw gave its session back.
      EXPECT_TRUE(slotFree(true)) << kind << " " << failAfter;
    }
  }
}

TEST_F(InxightTokenizerTest, UninitialisedWrapper) {
  // Undoes the initialization of the fixture. TearDown() calls the cleanup once more, so a
  // repeated call has to be tolerated.
  inxight_cleanup(&status);
  Config config;
  SteppedSource source("text");
  try {
    CQXTokenizer tokenizer(config, source, true);
    ADD_FAILURE() << "no exception";
  } catch (const EQXTokenizerException& failure) {
    EXPECT_STREQ(failure.what(), "Attempted to use uninitialized inxight library");
  }
}

TEST_F(InxightTokenizerTest, BadInputGivesTokensOrTheNamedException) {
  // The inputs cover incomplete and invalid UTF-8, including an encoded surrogate and a value
  // above U+10FFFF, then control characters with a NUL, unclosed markup and long runs of angle
  // brackets. The one with the NUL needs bytesOf(), as a plain conversion would stop there.
  const std::string inputs[] = {
      bytesOf("caf\xC3 \xFF\xFE broken \xED\xA0\x80 surrogate \xF4\x90\x80\x80"),
      bytesOf("control\x01\x02\x1B\x7F bytes\0inside\x0B"),
      "<html><body><p>unclosed <b>bold <div><div><div>deep &amp; &bogus; <script>x()",
      std::string(20000, '<') + std::string(20000, '>'),
  };
  for (const std::string& input : inputs) {
    for (Config::Format format : {Config::PLAINTEXT, Config::HTML, Config::UNKNOWN_FORMAT}) {
      Config config(Config::ENGLISH, Config::UNKNOWN_ENCODING, format);
      // Steps of 5 bytes also split sequences: the last one of the first input starts at offset
      // 29, so a cut at 30 falls after its first byte.
      SteppedSource source(input, 5);
      // Tokens, or a named failure: both are acceptable answers to broken input.
      bool answered = false;
      try {
        CQXTokenizer tokenizer(config, source, true);
        allTokenText(tokenizer);
        answered = true;
      } catch (const EQXTokenizerException& failure) {
        // An exception counts as an answer only if it has a message. Other exception types are not
        // caught here and fail the test.
        answered = *failure.what() != 0;
      }
      EXPECT_TRUE(answered);
      // The tokenizer ended with the try block, so its session must be back whichever way the
      // attempt went.
      EXPECT_TRUE(slotFree(true));
    }
  }
}

TEST_F(InxightTokenizerTest, TokenizersWaitForTheCapAndAllFinish) {
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t) {
    // The number is captured by value because it changes while the threads run. The counter can be
    // taken by reference since the threads are joined before it goes away.
    threads.emplace_back([&finished, t] {
      Config config(Config::ENGLISH, Config::UTF_8, Config::PLAINTEXT);
      SteppedSource source("some words to share between threads");
      // Even numbers index and odd ones search, so two threads compete in each mode, and a waiting
      // one can go on only when a session is given back.
      CQXTokenizer tokenizer(config, source, t % 2 == 0);
      if (!allTokenText(tokenizer).empty()) ++finished;
    });
  }
  // A session that is never returned would show here as a hang and not as a failed check.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(finished, 4);
}

}  // namespace
