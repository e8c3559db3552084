/*
 * Checks stemming from both sides: readDocument gives the variants written for a document, and
 * stemsOf gives the stems of a single query word. The two must meet in the same stem. The
 * remaining tests cover languages without a stemmer, lower-casing and the stem cache.
 */
#include <gtest/gtest.h>

#include "platform/linguistics/KitError.h"
#include "platform/linguistics/LanguageTools.h"
#include "platform/linguistics/WordStemmerResource.h"
#include "tests/platform/linguistics/KitFixture.h"

namespace kittest {
namespace {

// Uses the expanded configuration, whereas readDocument works with std, so a match also shows that
// the two configurations agree on the stem.
std::vector<std::u16string> stemsOf(const std::string& language, std::u16string_view word) {
  lingkit::WordStemmerResource resource(kit().platform, kit().expanded, language);
  return lingkit::StemWord(word, lingkit::InputCase::any, resource).stems();
}

// The variant that indexing writes for a word must be the stem that searching
// looks up for a related word.
TEST(StemmingTest, IndexVariantsMatchQueryStems) {
  struct Case {
    std::string language, text;
    std::u16string indexed, queried, stem;
  } cases[] = {
      {"english", "The dog was Running home.", u"Running", u"runs", u"run"},
      {"german", "Die Häuser sind alt.", u"Häuser", u"Haus", u"haus"},
      {"bokmal", "Vi leser bøkene.", u"bøkene", u"bøker", u"bøk"},
      {"nynorsk", "Vi les bøkene.", u"bøkene", u"bøker", u"bøk"},
  };
  for (const Case& c : cases) {
    Reading reading = readDocument(c.text, c.language, "utf_8", "plaintext");
    // The token keeps the spelling of the text, such as "Running"; only its variant "run" is
    // lower-cased and stemmed.
    auto token = std::find_if(reading.tokens.begin(), reading.tokens.end(),
                              [&](const Token& t) { return t.text == c.indexed; });
    ASSERT_NE(token, reading.tokens.end()) << c.text;
    EXPECT_EQ(token->variants, std::vector<std::u16string>{c.stem}) << c.text;
    EXPECT_EQ(stemsOf(c.language, c.queried), std::vector<std::u16string>{c.stem}) << c.text;
  }
}

TEST(StemmingTest, WordsStemToThemselvesAndMarksHaveNoVariants) {
  Reading reading = readDocument("run , 42", "english", "utf_8", "plaintext");
  ASSERT_EQ(reading.tokens.size(), 3u);
  EXPECT_EQ(reading.tokens[0].variants,
            std::vector<std::u16string>{u"run"});  // kept although equal
  EXPECT_TRUE(reading.tokens[1].variants.empty());
  EXPECT_TRUE(reading.tokens[2].variants.empty());
}

TEST(StemmingTest, LanguagesWithoutStemmerGiveNoStems) {
  // These languages are in the table, so building the resource succeeds and the stem list is
  // merely empty. A language that is not in the table throws instead, as the next test shows.
  for (std::string language : {"czech", "polish", "japanese", "korean", "simplified-chinese"}) {
    EXPECT_TRUE(stemsOf(language, u"slovo").empty()) << language;
  }
  Reading reading = readDocument("Dobrý den, jak se máte?", "czech", "utf_8", "plaintext");
  for (const Token& token : reading.tokens) EXPECT_TRUE(token.variants.empty());
}

TEST(StemmingTest, UnknownLanguageHasNoStemmerResource) {
  try {
    lingkit::WordStemmerResource resource(kit().platform, kit().std, "klingon");
    // FAIL returns from the test and throws nothing, so the handler below sees only errors from
    // the constructor.
    FAIL() << "no failure";
  } catch (const lingkit::KitError& error) {
    EXPECT_EQ(error.code(), lingkit::KitErrorCode::resourceAbsent);
  }
}

TEST(StemmingTest, LowerCasingFollowsTheLanguage) {
  lingkit::LanguageTools turkish(*kit().platform.find("turkish"));
  lingkit::LanguageTools english(*kit().platform.find("english"));
  std::u16string out;
  turkish.lower(u"ISTANBUL", out);
  EXPECT_EQ(out, u"ıstanbul");
  english.lower(u"ISTANBUL", out);
  EXPECT_EQ(out, u"istanbul");
  english.lower(u"STRASSE ÄRGER", out);
  EXPECT_EQ(out, u"strasse ärger");
}

TEST(StemmingTest, StemCacheStaysCorrectWhenItStartsOver) {
  lingkit::LanguageTools tools(*kit().platform.find("english"));
  // Far more distinct words than the cache holds, then the first again.
  for (int i = 0; i < 20000; ++i) {
    std::u16string word = u"walking";
    // Writes i in base 26 as a prefix: 0 gives "walking", 1 gives "bwalking" and 26 gives
    // "bawalking". A prefix never starts with the zero digit "a", so all 20000 words differ.
    for (int n = i; n > 0; n /= 26) word.insert(word.begin(), static_cast<char16_t>(u'a' + n % 26));
    tools.stem(word);
  }
  EXPECT_EQ(tools.stem(u"walking"), u"walk");
  EXPECT_EQ(tools.stem(u"walking"), u"walk");
}

}  // namespace
}  // namespace kittest
