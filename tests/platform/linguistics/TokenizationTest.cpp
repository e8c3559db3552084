/*
 * Runs one segment through Tokenization and WordStemming and compares the resulting words with a
 * fixed list. Tokenization supplies the analysis and normalization that collectTokens in the
 * fixture builds step by step.
 */
#include "platform/linguistics/Tokenization.h"

#include <gtest/gtest.h>

#include "tests/platform/linguistics/KitFixture.h"

namespace kittest {
namespace {

// Text without spaces between words is broken up by dictionary.
TEST(TokenizationTest, BreaksScriptsWithoutSpaces) {
  struct Case {
    std::string language;
    std::string text;
    std::vector<std::u16string> words;
  } cases[] = {
      {"japanese",
       "東京都に住んでいます。",
       {u"東京", u"都", u"に", u"住", u"んで", u"い", u"ます", u"。"}},
      {"simplified-chinese", "我们在北京。", {u"我们", u"在", u"北京", u"。"}},
  };
  for (const Case& c : cases) {
    StringStream stream(c.text);
    lingkit::LanguageIdentifier identifier(kit().std, kit().platform, stream);
    identifier.reset();
    identifier.setLanguage(c.language);
    // The segment can be filled only after nextSegment has answered true, hence the ASSERT.
    ASSERT_TRUE(identifier.nextSegment());
    lingkit::Segment segment;
    identifier.fillSegment(segment);
    lingkit::Tokenization tokenization(kit().std, segment);
    lingkit::WordStemming stemming(kit().std, tokenization.analysis(),
                                   tokenization.normalization());
    std::vector<std::u16string> words;
    // Items are numbered across the whole analysis, so this needs no walk over units.
    for (size_t item = 0; item < tokenization.analysis().itemCount(); ++item) {
      auto entries = stemming.entries(item);
      // The single entry is the word itself; a stem would add another.
      EXPECT_EQ(entries.size(), 1u);  // no stems
      words.emplace_back(entries[0].text);
    }
    EXPECT_EQ(words, c.words) << c.language;
  }
}

}  // namespace
}  // namespace kittest
