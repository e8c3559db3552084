/*
 * Tests the tokenizer that is built on ICU: it draws bytes from a token source, converts them from
 * the configured encoding and returns one token per call, with a flag for white space before it. A
 * helper drains it into a list of UTF-8 tokens, so that most checks compare whole lists. Much of
 * the input is chosen for the places where a buffer or a read ends: words across the edge, words
 * longer than the buffer, and characters or byte order marks split between reads. A second pass
 * over the same text resets both source and tokenizer.
 */
#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXIcuBasicTokenizer.h"

namespace {

using Config = CQXTokenizerConfig;

// Hands its bytes out in reads of the given sizes, in turn.
class CuttingSource : public CQXTokenSource {
 public:
  CuttingSource(std::string bytes, std::vector<unsigned> cuts)
      : bytes(std::move(bytes)), cuts(std::move(cuts)) {}
  // The cut pattern restarts together with the bytes, so a second pass sees the same reads.
  void reset() override { position = next = 0; }
  unsigned read(void* buffer, unsigned size) override {
    // The list of cuts must not be empty, since its size is the divisor, and a cut of 0 would look
    // like the end of the input. With {3, 1, 2} the reads deliver at most 3, 1, 2, 3 bytes and so
    // on.
    const unsigned wanted = std::min(size, cuts[next++ % cuts.size()]);
    const unsigned count = std::min<unsigned>(wanted, bytes.size() - position);
    bytes.copy(static_cast<char*>(buffer), count, position);
    position += count;
    return count;
  }

 private:
  std::string bytes;
  std::vector<unsigned> cuts;
  size_t position = 0;
  size_t next = 0;
};

// The defaulted comparison covers text and flag, which lets whole vectors of tokens be compared at
// once.
struct Token {
  std::string text;
  bool spaceBefore;
  bool operator==(const Token&) const = default;
};

// GoogleTest prints tokens with this when a check fails; "_one" is a token with white space before
// it.
std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << (token.spaceBefore ? "_" : "") << token.text;
}

// Language and format are fixed, so results differ only by bytes and encoding.
std::vector<Token> tokensOf(CQXTokenSource& source, Config::Encoding encoding = Config::UTF_8) {
  Config config(Config::DEFAULT_LANGUAGE, encoding, Config::PLAINTEXT);
  CQXIcuBasicTokenizer tokenizer(config, source);
  std::vector<Token> tokens;
  icu::UnicodeString token;
  bool spaceBefore = false;
  while (tokenizer.nextToken(token, spaceBefore)) {
    // toUTF8String() appends to its argument, so each token needs a fresh string.
    std::string utf8;
    token.toUTF8String(utf8);
    tokens.push_back({utf8, spaceBefore});
  }
  return tokens;
}

// Passing the size keeps the NUL bytes of UTF-16 input, at which a C string would end.
std::vector<Token> tokensOf(const std::string& text, Config::Encoding encoding = Config::UTF_8) {
  CQXBufferTokenSource source(text.data(), static_cast<unsigned>(text.size()));
  return tokensOf(source, encoding);
}

TEST(IcuBasicTokenizerTest, SplitsWordsAtPunctuationAndMarksWhiteSpace) {
  // The leading blank sets the flag of "U", the parts after it follow without a gap, and the two
  // blanks and the tab before "Two" count as one gap.
  const std::vector<Token> expected = {{"U", true},  {".", false},  {"S", false}, {".", false},
                                       {"A", false}, {"one", true}, {"Two", true}};
  EXPECT_EQ(tokensOf(" U.S.A one  \tTwo"), expected);
  EXPECT_EQ(tokensOf("can't"), (std::vector<Token>{{"can", false}, {"'", false}, {"t", false}}));
  EXPECT_TRUE(tokensOf("").empty());
  EXPECT_TRUE(tokensOf(" \n\t ").empty());
}

TEST(IcuBasicTokenizerTest, WordAcrossTheBufferEdgeStaysWhole) {
  std::string text;
  while (text.size() < CQXIcuBasicTokenizer::WORK_UNITS - 4) text += "ab ";
  // The filler grows by 3 and stops 4 to 2 units short of WORK_UNITS, so the 10 letters of
  // "straddling" begin before that mark and end after it.
  text += "straddling tail";
  const std::vector<Token> tokens = tokensOf(text);
  ASSERT_GE(tokens.size(), 2u);
  EXPECT_EQ(tokens[tokens.size() - 2], (Token{"straddling", true}));
  EXPECT_EQ(tokens.back(), (Token{"tail", true}));
}

TEST(IcuBasicTokenizerTest, OverlongWordComesOutInPiecesWithoutLoss) {
  const std::string word(20000, 'w');
  const std::vector<Token> tokens = tokensOf("head " + word + " tail");
  // Head, tail and at least two pieces of the long word.
  ASSERT_GE(tokens.size(), 4u);
  EXPECT_EQ(tokens.front(), (Token{"head", false}));
  EXPECT_EQ(tokens.back(), (Token{"tail", true}));
  std::string joined;
  for (size_t i = 1; i + 1 < tokens.size(); ++i) {
    // Only the first piece follows the blank; a flag on a later piece would turn one word into
    // several.
    EXPECT_EQ(tokens[i].spaceBefore, i == 1);
    joined += tokens[i].text;
  }
  EXPECT_EQ(joined, word);
}

// Mixed scripts, multi-byte characters, numbers with inner punctuation,
// a dictionary-segmented script and a run longer than the work buffer.
std::string mixedDocument() {
  std::string text;
  const char* lines[] = {
      "Gr\xC3\xBC\xC3\x9F\x65 aus K\xC3\xB6ln, 3.14 und 1,000,000 Euro!\n",
      "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD\xE3\x81\xAB\xE4\xBD\x8F\xE3\x82\x93\xE3\x81\xA7 ",
      "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 ",
      "emoji \xF0\x9F\x98\x80\xF0\x9F\x91\x8D end.\r\n",
      "e-mail: someone@example.com (really) \"quoted\" <tag>\n",
  };
  for (int round = 0; round < 300; ++round) {
    for (const char* line : lines) text += line;
    // Once, halfway through, a run of 18001 letters without a break is added, with a two-byte
    // letter in its middle.
    if (round == 150) text += std::string(9000, 'z') + "\xC3\xA9" + std::string(9000, 'y');
  }
  return text;
}

TEST(IcuBasicTokenizerTest, TokensDoNotDependOnHowTheSourceCutsItsReads) {
  const std::string text = mixedDocument();
  const std::vector<Token> whole = tokensOf(text);
  // Keeps the comparisons below from passing on lists that are nearly empty.
  ASSERT_GT(whole.size(), 1000u);
  // Single bytes split every multi-byte character, while {4095, 2} alternates large and tiny
  // reads.
  const std::vector<std::vector<unsigned>> cutPatterns = {{1}, {7}, {3, 1, 2}, {8191}, {4095, 2}};
  for (const auto& cuts : cutPatterns) {
    CuttingSource source(text, cuts);
    EXPECT_EQ(tokensOf(source), whole) << "first cut " << cuts[0];
  }
}

TEST(IcuBasicTokenizerTest, LeadingByteOrderMarkIsDropped) {
  EXPECT_EQ(tokensOf("\xEF\xBB\xBFhello"), (std::vector<Token>{{"hello", false}}));
  // Both strings spell "hi" after the mark: FF FE announces the low byte first, FE FF the high
  // byte first.
  const std::string utf16le("\xFF\xFEh\0i\0", 6);
  const std::string utf16be("\xFE\xFF\0h\0i", 6);
  for (const std::string& bytes : {utf16le, utf16be}) {
    EXPECT_EQ(tokensOf(bytes, Config::UTF_16), (std::vector<Token>{{"hi", false}}));
    // Here the mark itself is split between two reads.
    CuttingSource oneByte(bytes, {1});
    EXPECT_EQ(tokensOf(oneByte, Config::UTF_16), (std::vector<Token>{{"hi", false}}));
  }
}

TEST(IcuBasicTokenizerTest, BrokenInputStillGivesTokens) {
  const char bytes[] = "ok \xFF\xFE bad\xC3 \x01\x02 \xED\xA0\x80 end\xE2\x82";
  // The size of the array includes the closing NUL, which is not part of the input.
  const std::string broken(bytes, sizeof bytes - 1);
  const std::vector<Token> tokens = tokensOf(broken);
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens.front(), (Token{"ok", false}));
  // EF BF BD is U+FFFD, the replacement character; it directly follows "end", so its flag is
  // false.
  EXPECT_EQ(tokens.back(), (Token{"\xEF\xBF\xBD", false}));  // the cut-off character at the end
}

TEST(IcuBasicTokenizerTest, EveryEncodingOfTheTableOpensAConverter) {
  // LAST_ENCODING is an end mark and not tried itself. The unknown encoding is expected to fail
  // and is tested apart.
  for (int encoding = Config::UTF_8; encoding < Config::LAST_ENCODING; ++encoding) {
    Config config(Config::DEFAULT_LANGUAGE, static_cast<Config::Encoding>(encoding),
                  Config::PLAINTEXT);
    CQXBufferTokenSource source("", 0);
    EXPECT_NO_THROW(CQXIcuBasicTokenizer(config, source))
        << Config::getEncodingName(config.getEncoding());
  }
  Config unknown(Config::DEFAULT_LANGUAGE, Config::UNKNOWN_ENCODING, Config::PLAINTEXT);
  CQXBufferTokenSource source("", 0);
  EXPECT_THROW(CQXIcuBasicTokenizer(unknown, source), EQXTokenizerException);
}

TEST(IcuBasicTokenizerTest, ResetStartsOverAfterTheLastToken) {
  Config config(Config::DEFAULT_LANGUAGE, Config::UTF_8, Config::PLAINTEXT);
  CQXBufferTokenSource source("alpha beta", 10);
  CQXIcuBasicTokenizer tokenizer(config, source);
  icu::UnicodeString token;
  bool spaceBefore;
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(tokenizer.nextToken(token, spaceBefore));
    EXPECT_EQ(token, icu::UnicodeString(u"alpha"));
    ASSERT_TRUE(tokenizer.nextToken(token, spaceBefore));
    EXPECT_EQ(token, icu::UnicodeString(u"beta"));
    EXPECT_FALSE(tokenizer.nextToken(token, spaceBefore));
    // The source goes back to its first byte and the tokenizer to its starting state; the second
    // pass must then give the same two tokens and the same end.
    source.reset();
    tokenizer.reset();
  }
  // The old content shows that getStems() empties its output even when it finds nothing. This
  // tokenizer offers neither stems nor variants for the word.
  BRSearchUtil::String stems("stale");
  EXPECT_EQ(tokenizer.getStems("alpha", stems), 0u);
  EXPECT_EQ(stems.getLength(), 0u);
  EXPECT_FALSE(tokenizer.nextVariant(token));
}

}  // namespace
