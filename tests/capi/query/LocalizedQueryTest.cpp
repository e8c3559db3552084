/*
 * Checks the tables that map words of the query language to operators, and the token that carries
 * the texts to look up. A language selects its table, or the English one if it has none, and a
 * text without an entry comes back as OP_TEXT. Tokens store the quote, ampersand and opening angle
 * bracket as XML entities, and the tables use those entities as keys, so the two classes have to
 * agree on the spelling.
 */
#include "capi/query/CQXLocalizedQuery.h"

#include <gtest/gtest.h>

#include <string>

#include "capi/query/CQXQueryToken.h"

namespace {

using Config = CQXTokenizerConfig;
using Op = CQXLocalizedQuery::QueryOperator;

struct Lookup {
  Config::Language language;
  const char* text;
  Op expected;
};

// The same text can mean different operators: phrase is OP_PHRASE in English but OP_SENTENCE in
// French. Accented keys are UTF-8 bytes written as escapes. The German one is split into two
// literals because the letters b and e after the escape would otherwise be read as more hex
// digits.
const Lookup kLookups[] = {
    {Config::ENGLISH, "and", Op::OP_AND},
    {Config::ENGLISH, "phrase", Op::OP_PHRASE},
    {Config::FRENCH, "phrase", Op::OP_SENTENCE},  // the French word for sentence
    {Config::FRENCH, "et", Op::OP_AND},
    {Config::FRENCH, "and", Op::OP_TEXT},
    {Config::SPANISH, "p", Op::OP_PARAGRAPH},
    {Config::PORTUGUESE, "pargrafo", Op::OP_PARAGRAPH},
    {Config::PORTUGUESE, "car", Op::OP_WILDCARD},
    {Config::PORTUGUESE, "acumula\xC3\xA7\xC3\xA3o", Op::OP_ACCRUE},
    {Config::GERMAN,
     "\xC3\xBC"
     "bereinstimmungen",
     Op::OP_MATCHES},
    {Config::SWEDISH, "delstr\xC3\xA4ng", Op::OP_SUBSTRING},
    {Config::DANISH, "n\xC3\xA6r", Op::OP_NEAR},
    {Config::DUTCH, "zoals", Op::OP_LIKE},
    {Config::FINNISH, "ja", Op::OP_AND},
    {Config::ITALIAN, "non", Op::OP_NOT},
    {Config::BOKMAL, "eller", Op::OP_OR},
    {Config::NYNORSK, "og", Op::OP_AND},
    {Config::JAPANESE, "near", Op::OP_NEAR},  // no table of its own: English
    {Config::UNKNOWN_LANGUAGE, "not", Op::OP_NOT},
    {Config::ENGLISH, "AND", Op::OP_TEXT},  // keys are matched exactly
    {Config::ENGLISH, "an", Op::OP_TEXT},
    {Config::ENGLISH, "&lt;", Op::OP_OPEN_ANGLE},
    {Config::ENGLISH, "&quot;", Op::OP_QUOTE},
    {Config::ENGLISH, "&amp;", Op::OP_AMPERSAND},
    {Config::ENGLISH, "<", Op::OP_TEXT},
    {Config::GERMAN, ":", Op::OP_COLON},
    {Config::GERMAN, "*", Op::OP_STAR},
    {Config::GERMAN, "|", Op::OP_BAR},
};

TEST(LocalizedQueryTest, LooksUpWordsOfTheQueryLanguage) {
  for (const Lookup& l : kLookups) {
    SCOPED_TRACE(testing::Message() << "language " << l.language << " text " << l.text);
    EXPECT_EQ(CQXLocalizedQuery::getLocalizedQuery(l.language)->getOperator(l.text), l.expected);
  }
}

TEST(LocalizedQueryTest, RegistryNamesAndFallback) {
  EXPECT_EQ(std::string(CQXLocalizedQuery::getLocalizedQuery(Config::BOKMAL)->getLanguageName()),
            "Bokmal");
  EXPECT_EQ(std::string(CQXLocalizedQuery::getLocalizedQuery(Config::JAPANESE)->getLanguageName()),
            "English");
  // Compares addresses: the fallback hands out the English table itself, not a second one with
  // equal content.
  EXPECT_EQ(CQXLocalizedQuery::getLocalizedQuery(Config::JAPANESE),
            CQXLocalizedQuery::getLocalizedQuery(Config::ENGLISH));
  // The unknown language has an English table of its own.
  EXPECT_NE(CQXLocalizedQuery::getLocalizedQuery(Config::UNKNOWN_LANGUAGE),
            CQXLocalizedQuery::getLocalizedQuery(Config::ENGLISH));
}

TEST(LocalizedQueryTest, AddAndRemoveOperators) {
  // A separate table that already holds the English words, as the removal of "and" below shows.
  CQXLocalizedQuery table(Config::ENGLISH);
  // OP_TEXT is the answer for an unknown word, so no word can be registered under it.
  EXPECT_FALSE(table.addOperator(Op::OP_TEXT, "x"));
  EXPECT_FALSE(table.addOperator(Op::OP_AND, nullptr));
  EXPECT_FALSE(table.addOperator(Op::OP_AND, ""));
  std::string word = "plus";
  EXPECT_TRUE(table.addOperator(Op::OP_AND, word.c_str()));
  word = "gone";  // the table keeps its own copy
  EXPECT_EQ(table.getOperator("plus"), Op::OP_AND);
  // One call removes a single word, not the whole operator: "plus" still maps to OP_AND
  // afterwards.
  EXPECT_TRUE(table.removeOperator(Op::OP_AND));  // "and" comes first in key order
  EXPECT_EQ(table.getOperator("and"), Op::OP_TEXT);
  EXPECT_EQ(table.getOperator("plus"), Op::OP_AND);
  // No word stands for this operator, so there is nothing to remove and the answer is false.
  EXPECT_FALSE(table.removeOperator(Op::OP_LONE_STAR));
}

TEST(LocalizedQueryTest, TokenCarriesEntityTextsOfTheThreeXmlCharacters) {
  // The replacement applies when the whole text is one of the three characters; a doubled
  // ampersand stays as it is.
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {{"\"", "&quot;"}, {"&", "&amp;"}, {"<", "&lt;"}, {">", ">"}, {"&&", "&&"}};
  for (const auto& c : cases) {
    CQXQueryToken token(c.text, c.text, true, false);
    EXPECT_EQ(std::string(token.getText()), c.stored);
    EXPECT_EQ(std::string(token.getLowerText()), c.stored);
  }
  CQXQueryToken token("Word", "word", false, true);
  EXPECT_TRUE(token.isKind(Op::OP_TEXT));
  // Changed before the copy is made, so the copy has to carry the current kind and flag and not
  // the constructor's values.
  token.setKind(Op::OP_NEAR);
  token.setSpaceBefore(false);
  const CQXQueryToken copy = token;
  EXPECT_EQ(copy.getKind(), Op::OP_NEAR);
  EXPECT_FALSE(copy.getSpaceBefore());
  EXPECT_EQ(std::string(copy.getText()), "Word");
  EXPECT_EQ(std::string(copy.getLowerText()), "word");
  // Joins both halves: the token turns the bracket into its entity, and that is the key the table
  // knows. The bare character would give OP_TEXT.
  EXPECT_EQ(CQXLocalizedQuery::getLocalizedQuery(Config::ENGLISH)
                ->getOperator(CQXQueryToken("<", "<", true, false).getLowerText()),
            Op::OP_OPEN_ANGLE);
}

}  // namespace
