/*
 * Checks the text that CQXTokenizer builds from a token stream in its grouped, phrase and plain
 * forms, and the two TokenStreamText helpers that clean text and turn token text back into plain
 * text. One fixture replaces word breaking with a script, so the test itself fixes tokens,
 * variants and stems; the other runs ICU over a text in memory. In both, the tokenizer is built
 * from a configuration and a source that come before it. Expected strings are compared in full,
 * including their blanks and the one at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"
#include "capi/util/TokenStreamText.h"

namespace {

using Config = CQXTokenizerConfig;

// Passes the length along, so a NUL inside the text would not cut the copy short and hide a
// difference.
std::string str(const BRSearchUtil::String& s) { return std::string(s, s.getLength()); }

// A word tokenizer with a script: tokens with their white-space flags, the
// variants of some words and the stems of others.
class ScriptedTokenizer : public CQXBasicTokenizer {
 public:
  // A token with spaceBefore false is glued to the one before it: the script's "." comes out
  // behind a \~ mark.
  struct Step {
    std::u16string token;
    bool spaceBefore;
  };
  // Inside the parentheses of the initialisers the names mean the parameters, not the members of
  // the same name, so the moves take from the parameters.
  ScriptedTokenizer(Config& config, CQXTokenSource& source, std::vector<Step> steps,
                    std::map<std::u16string, std::vector<std::u16string>> variants = {},
                    std::map<std::string, std::string> stems = {})
      : CQXBasicTokenizer(config, source),
        steps(std::move(steps)),
        variants(std::move(variants)),
        stems(std::move(stems)) {}

  // Rewinds the script only. Variants left in pending stay there until the next nextToken replaces
  // them.
  void reset() override { next = 0; }
  // Also loads the variants of the token, dropping those of the previous token that nobody
  // fetched. At the end of the script it returns false and changes neither the arguments nor
  // pending.
  bool nextToken(icu::UnicodeString& token, bool& spaceBefore) override {
    if (next == steps.size()) return false;
    const Step& step = steps[next++];
    token.setTo(step.token.data(), static_cast<int32_t>(step.token.size()));
    spaceBefore = step.spaceBefore;
    // The lookup adds an empty entry for a word without variants, so "." clears pending instead of
    // keeping the forms of "dogs".
    pending = variants[step.token];
    return true;
  }
  // Hands out one variant per call in script order: after "dogs" come "dog", "dogs" and then
  // false.
  bool nextVariant(icu::UnicodeString& variant) override {
    if (pending.empty()) return false;
    variant.setTo(pending.front().data(), static_cast<int32_t>(pending.front().size()));
    pending.erase(pending.begin());
    return true;
  }
  // The script holds stems as one blank-separated list, so the count is the blanks plus one: "run
  // running" gives 2. An unknown word has an empty list and needs its own case, or it would count
  // as 1.
  unsigned getStems(const BRSearchUtil::String& word, BRSearchUtil::String& out) override {
    const std::string list = stems[str(word)];
    out = list.c_str();
    return list.empty() ? 0 : 1 + static_cast<unsigned>(std::count(list.begin(), list.end(), ' '));
  }

 private:
  std::vector<Step> steps;
  std::map<std::u16string, std::vector<std::u16string>> variants;
  std::map<std::string, std::string> stems;
  std::vector<std::u16string> pending;
  size_t next = 0;
};

// A configuration, a source and a tokenizer over ICU word breaking.
struct IcuFixture {
  explicit IcuFixture(const std::string& text, Config::Language language = Config::DEFAULT_LANGUAGE)
      : config(language, Config::UTF_8, Config::PLAINTEXT),
        source(text.data(), static_cast<unsigned>(text.size())),
        tokenizer(config, source, true) {}
  // Members are constructed in the order of their declaration, and the tokenizer is built from the
  // other two, so it must stay last.
  Config config;
  CQXBufferTokenSource source;
  CQXTokenizer tokenizer;

  // Uses EXPECT because the ASSERT macros need a function that returns void. A missing chunk marks
  // the test as failed, but the test goes on.
  std::string chunk() {
    BRSearchUtil::String out;
    EXPECT_TRUE(tokenizer.nextTokenText(out));
    return str(out);
  }
};

// The running-dogs script: "Running dogs."
struct ScriptedFixture {
  // The source is empty, so all tokens come from the script. Ownership of the scripted tokenizer
  // passes to the CQXTokenizer. "walk" appears in no step; only a direct getStems call reaches it.
  ScriptedFixture()
      : config(Config::DEFAULT_LANGUAGE, Config::UTF_8, Config::PLAINTEXT),
        source("", 0),
        tokenizer(
            config, source, true,
            std::make_unique<ScriptedTokenizer>(
                config, source,
                std::vector<ScriptedTokenizer::Step>{
                    {u"Running", false}, {u"dogs", true}, {u".", false}},
                std::map<std::u16string, std::vector<std::u16string>>{
                    {u"Running", {u"run", u"running"}}, {u"dogs", {u"dog", u"dogs"}}},
                std::map<std::string, std::string>{{"running", "run running"}, {"walk", "walk"}})) {
  }
  Config config;
  CQXBufferTokenSource source;
  CQXTokenizer tokenizer;
};

// "Running" yields its surface form, its lower-cased form and the marked variant run_. Its variant
// "running" equals the lower-cased form and is not listed again. "dogs" is in lower case already
// and so has one form before dog_.
TEST(TokenizerTest, TokenTextGroupsLowerCasedFormsAndVariants) {
  ScriptedFixture f;
  BRSearchUtil::String chunk;
  ASSERT_TRUE(f.tokenizer.nextTokenText(chunk));
  EXPECT_EQ(str(chunk), "\\{ Running \\{ running \\{ run_ \\} \\{ dogs \\{ dog_ \\} \\~ \\? . ");
  EXPECT_FALSE(f.tokenizer.nextTokenText(chunk));
}

// Three alternatives are expected: the words as written, in lower case, and as marked variants. In
// the last one, two blanks follow each variant, and the comparison counts them.
TEST(TokenizerTest, PhraseOffersSurfaceLowerCaseAndVariantCombinations) {
  ScriptedFixture f;
  BRSearchUtil::String text;
  EXPECT_TRUE(f.tokenizer.getPhraseTokenText(text));
  // The trailing period is pending after the last variant and ends the combinations.
  EXPECT_EQ(
      str(text),
      "\\{ Running dogs \\~ \\? . \\{ running dogs \\~ \\? . \\{ run_  dog_  \\~ \\? .  \\} ");
}

// For "running" both scripted stems come back marked, and "run" also stands there unmarked, which
// makes 3; "walk" gives only its marked form. The unknown word must empty the string, so nothing
// of the previous answer remains.
TEST(TokenizerTest, StemsCarryTheirMark) {
  ScriptedFixture f;
  BRSearchUtil::String stems;
  EXPECT_EQ(f.tokenizer.getStems("running", stems), 3u);
  EXPECT_EQ(str(stems), "run run_ running_ ");
  EXPECT_EQ(f.tokenizer.getStems("walk", stems), 1u);
  EXPECT_EQ(str(stems), "walk_ ");
  EXPECT_EQ(f.tokenizer.getStems("unknown", stems), 0u);
  EXPECT_EQ(str(stems), "");
}

TEST(TokenizerTest, IcuTokenTextAsTheServerReadsIt) {
  const struct {
    const char* input;
    const char* tokenText;
  } cases[] = {
      {"say \"hi\"", "say \\? &quot; \\~ hi \\~ \\? &quot; "},
      {"A&B <c>", "\\{ A \\{ a \\} \\~ \\? &amp; \\~ \\{ B \\{ b \\} \\? &lt; \\~ c \\~ \\? > "},
      {"\xEF\xBB\xBF"
       "Caf\xC3\xA9",
       "\\{ Caf\xC3\xA9 \\{ caf\xC3\xA9 \\} "},
      {"ISTANBUL", "\\{ ISTANBUL \\{ istanbul \\} "},
  };
  for (const auto& c : cases) {
    IcuFixture f(c.input);
    EXPECT_EQ(f.chunk(), c.tokenText) << c.input;
  }
}

TEST(TokenizerTest, ChunksHoldTheLimitPlusOneAndJoinAcrossChunks) {
  std::string text;
  // The hyphen stands before word 1000, counted from 0, so it is token number 1001, the last one
  // that fits into the first chunk. With it the text has 2501 tokens: 1001 + 1001 + 499.
  for (int i = 0; i < 2500; ++i) text += i == 1000 ? "-w " : "w ";
  IcuFixture f(text);
  // Each word is a single w and the marks contain none, so counting that letter counts words. The
  // one hyphen of the text is added where it occurs.
  const auto countTokens = [](const std::string& chunk) {
    size_t count = 0;
    for (size_t at = chunk.find('w'); at != std::string::npos; at = chunk.find('w', at + 1))
      ++count;
    return count + (chunk.find("\\? -") != std::string::npos ? 1 : 0);
  };
  const std::string first = f.chunk();
  EXPECT_EQ(countTokens(first), 1001u);
  EXPECT_EQ(first.substr(first.size() - 5), "\\? - ");
  const std::string second = f.chunk();
  // The hyphen closed the first chunk; the word glued to it opens the second.
  EXPECT_EQ(second.rfind("\\~ w ", 0), 0u);
  EXPECT_EQ(countTokens(second), 1001u);
  EXPECT_EQ(countTokens(f.chunk()), 499u);
  // A call that finds no more tokens must leave its argument as it was.
  BRSearchUtil::String untouched("kept");
  EXPECT_FALSE(f.tokenizer.nextTokenText(untouched));
  EXPECT_EQ(str(untouched), "kept");
}

TEST(TokenizerTest, ResetAfterTheLastTokenDeliversTheTokensAgain) {
  IcuFixture f("Alpha beta");
  const std::string once = f.chunk();
  BRSearchUtil::String rest;
  EXPECT_FALSE(f.tokenizer.nextTokenText(rest));
  // After a limit of 0 and a reset the default limit must apply. The check comes after both calls,
  // so it does not tell which of them brings it back.
  f.tokenizer.setTokenLimit(0);
  f.tokenizer.reset();
  EXPECT_EQ(f.tokenizer.getTokenLimit(), CQXTokenizer::DEFAULT_TOKEN_LIMIT);
  EXPECT_EQ(f.chunk(), once);
}

TEST(TokenizerTest, TokenizersRunSideBySideInThreads) {
  std::string text;
  // The three words of each sentence alone make 1200 tokens, more than a chunk of 1001 holds, so
  // the threads are compared on the first chunk only.
  for (int i = 0; i < 400; ++i) text += "Grosse \xC3\x84nderungen, am 3.5.2024! ";
  const std::string expected = IcuFixture(text).chunk();
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  threads.reserve(results.size());
  // results has its final size before any thread starts, so the references stay valid. Each thread
  // writes its own element and only reads the shared text.
  for (std::string& result : results) {
    threads.emplace_back([&text, &result] { result = IcuFixture(text).chunk(); });
  }
  // All threads must be joined before their results are read, and a thread object destroyed while
  // joinable would end the program.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(result, expected);
}

// Without tokens, nextTokenText and getTokenText leave the string alone, while getPhraseTokenText
// succeeds and replaces it with an empty group.
TEST(TokenizerTest, EmptySource) {
  IcuFixture f("");
  BRSearchUtil::String chunk("kept");
  EXPECT_FALSE(f.tokenizer.nextTokenText(chunk));
  EXPECT_EQ(str(chunk), "kept");
  f.tokenizer.getTokenText(chunk);
  EXPECT_EQ(str(chunk), "kept");
  EXPECT_TRUE(f.tokenizer.getPhraseTokenText(chunk));
  EXPECT_EQ(str(chunk), "\\{ \\} ");
}

// getTokenText appends, so the prefix "q: " survives. It offers no lower-cased forms, and the
// blanks around the input disappear.
TEST(TokenizerTest, PlainTokenTextAndSingleTokens) {
  IcuFixture f("  A&B c ");
  BRSearchUtil::String text("q: ");
  f.tokenizer.getTokenText(text);
  EXPECT_EQ(str(text), "q: A \\~ &amp; \\~ B c");

  IcuFixture g("Hi!");
  BRSearchUtil::String token;
  // Both flags start as true, so the false values expected below prove that the call sets them.
  bool spaceBefore = true, punctuation = true;
  ASSERT_TRUE(g.tokenizer.nextToken(token, spaceBefore, punctuation));
  EXPECT_EQ(str(token), "Hi");
  EXPECT_FALSE(spaceBefore);
  EXPECT_FALSE(punctuation);
  ASSERT_TRUE(g.tokenizer.nextToken(token, spaceBefore, punctuation));
  EXPECT_EQ(str(token), "!");
  EXPECT_TRUE(punctuation);
  EXPECT_FALSE(g.tokenizer.nextToken(token, spaceBefore, punctuation));
  EXPECT_FALSE(g.tokenizer.nextVariant(token));
}

// Without variants there are only the written and the lower-cased alternative, and a phrase
// already in lower case has just one. The second call reuses text, which must not keep the first
// phrase.
TEST(TokenizerTest, PhraseWithoutVariants) {
  IcuFixture f("New York-city");
  BRSearchUtil::String text;
  f.tokenizer.getPhraseTokenText(text);
  EXPECT_EQ(str(text), "\\{ New York \\~ \\? - \\~ city \\{ new york \\~ \\? - \\~ city \\} ");
  IcuFixture g("lower case");
  g.tokenizer.getPhraseTokenText(text);
  EXPECT_EQ(str(text), "\\{ lower case \\} ");
}

TEST(TokenizerTest, ConstructionRefusesWhatIcuCannotTokenize) {
  const struct {
    Config::Language language;
    Config::Encoding encoding;
    Config::Format format;
    const char* message;
  } cases[] = {
      {Config::UNKNOWN_LANGUAGE, Config::UTF_8, Config::PLAINTEXT,
       "Attempted to use uninitialized inxight library"},
      {Config::HEBREW, Config::UNKNOWN_ENCODING, Config::PLAINTEXT,
       "CQXTokenizer: unknown encoding for ICU tokenizer"},
      {Config::HEBREW, Config::UTF_8, Config::UNKNOWN_FORMAT,
       "CQXTokenizer: unknown format for ICU tokenizer"},
      {Config::HEBREW, Config::UTF_8, Config::HTML,
       "CQXTokenizer: source is unable to parse HTML for ICU"},
  };
  // The constructor itself must throw. Whole messages are compared, so new wording there needs a
  // change here too.
  for (const auto& c : cases) {
    Config config(c.language, c.encoding, c.format);
    CQXBufferTokenSource source("<p>x</p>", 8);
    try {
      CQXTokenizer tokenizer(config, source, false);
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const EQXTokenizerException& failure) {
      EXPECT_STREQ(failure.what(), c.message);
    }
  }
}

// Each forbidden unit becomes one blank, so the length never changes. A high surrogate without its
// partner takes the next unit with it: D800 a b becomes two blanks and b. Tab, line feed and
// carriage return stay.
TEST(TokenStreamTextTest, SanitisingBlanksWhatXmlForbids) {
  const struct {
    std::u16string text;
    std::u16string sanitised;
  } cases[] = {
      {{0xD800, u'a', u'b'}, u"  b"},
      {{u'x', 0xD83D, 0xDE00}, {u'x', 0xD83D, 0xDE00}},
      {{u'x', 0xDC00}, u"x "},
      {{u'\t', u'\n', u'\r', 0x01, 0x0B, 0x1F, 0xFFFE, 0xFFFF, u'k'}, u"\t\n\r     k"},
  };
  for (const auto& c : cases) {
    // sanitise works in place, so it gets a copy of the constant case.
    std::u16string text = c.text;
    tokentext::sanitise(text);
    EXPECT_TRUE(text == c.sanitised) << text.size();
  }
}

// The reader keeps the first form of each group, skips the others and joins words at \~. Entities
// stay escaped, and a backslash that starts no mark is ordinary text. The result is appended, as
// the prefix "> " shows.
TEST(TokenStreamTextTest, PlainTextReader) {
  const struct {
    const char* tokenText;
    const char* plain;
  } cases[] = {
      {"a \\~ b c", "ab c"},
      {"\\{ X \\{ x \\} y", "X y"},
      {"\\{ Running \\{ running \\{ run_ \\} \\{ dogs \\{ dog_ \\} \\~ \\? . ", "Running dogs."},
      {"say \\? &quot; \\~ hi", "say &quot;hi"},
      {"back\\slash \\x", "back\\slash \\x"},
      {"", ""},
  };
  for (const auto& c : cases) {
    BRSearchUtil::String plain("> ");
    tokenTextToPlainText(c.tokenText, plain);
    EXPECT_EQ(str(plain), std::string("> ") + c.plain) << c.tokenText;
  }
}

}  // namespace
