/*
 * Turns typed search texts into command text and compares the result with tables, which together
 * describe the search box grammar: plus and minus signs, plain words, operators, field aliases and
 * the fallback query. A setup record says how to build the query, and a helper folds syntax errors
 * into marked strings, so one comparison covers results and refusals alike. Random and very long
 * inputs then check properties instead of exact texts. The last tests drive the term record, the
 * alias tables, the refusals and the trace callback directly; the callback is global and writes
 * through a namespace pointer, so its test must reset both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXFallbackQuery.h"
#include "capi/query/CQXQueryTermOrPhrase.h"
#include "capi/query/CQXSearchBoxQuery.h"
#include "tests/support/KitSuite.h"

namespace {

using BRSearchUtil::String;
using Config = CQXTokenizerConfig;
using Query = CQXSearchBoxQuery;

// Copies by length, so the text does not end at a zero byte inside it.
std::string str(const String& s) { return std::string(s, s.getLength()); }

// How a typed text is turned into a query before its text is asked for.
struct QuerySetup {
  // Selects the class to build. The strategy and the two weights below have an effect with the
  // fallback query alone, and lowerCase with the plain one alone.
  bool fallback = false;
  // "--": English operator words over the ICU word tokenizer.
  Config::Language language = Config::DEFAULT_LANGUAGE;
  bool lowerCase = true;
  // Bit n stands for the modifier type with the number n; makeQuery tests the bits by shifting 1
  // by the type.
  unsigned flags = 0;  // modifier bits set on the query
  int parseMode = -1;  // forced mode, when not -1
  // The alias and exactAlias are read when this field is set and ignored otherwise.
  const char* aliasField = nullptr;
  const char* alias = nullptr;
  bool exactAlias = false;
  CQXFallbackQuery::FallbackStrategy fallbackStrategy = CQXFallbackQuery::TAGGED_OR;
  float phraseWeight = 1.0f;
  float andWeight = 1.0f;
};

std::unique_ptr<Query> makeQuery(const std::string& typed, const QuerySetup& setup) {
  std::unique_ptr<Query> query;
  if (setup.fallback) {
    auto fallback = std::make_unique<CQXFallbackQuery>(typed.c_str(), "body", setup.language, 0);
    // Strategy and weights are set while the pointer still has its concrete type; below it is held
    // as the plain search box query.
    fallback->setFallbackStrategy(setup.fallbackStrategy);
    fallback->setPhraseWeight(setup.phraseWeight);
    fallback->setAndWeight(setup.andWeight);
    query = std::move(fallback);
  } else {
    query = std::make_unique<Query>(typed.c_str(), "body", setup.language, 0, setup.lowerCase,
                                    setup.lowerCase, true);
  }
  for (auto type : {CQXBaseQuery::SPELLCORRECT, CQXBaseQuery::NORM, CQXBaseQuery::RELATED}) {
    if (setup.flags & (1u << type)) query->setFlag(type, true);
  }
  // The cast lets through numbers that name no mode. The table uses 7 to reach the internal error.
  if (setup.parseMode >= 0) query->setParseMode(static_cast<Query::ParseMode>(setup.parseMode));
  if (setup.aliasField != nullptr) {
    // Has to come before the exact aliases: an exact alias must already belong to a field, or the
    // call throws.
    query->setFieldAliases(setup.aliasField, {String(setup.alias)});
    if (setup.exactAlias) query->setExactMatchAliases({String(setup.alias)});
  }
  return query;
}

// The query text, "!" and the message of the syntax error, or "?" and the
// message of any other failure.
std::string textOf(const std::string& typed, const QuerySetup& setup = {}) {
  try {
    // Building the query stands inside the try as well, because a text with a control byte is
    // refused in the constructor, before any query text is asked for.
    return str(makeQuery(typed, setup)->getQueryString());
  } catch (const EQXSyntaxException& error) {
    return std::string("!") + error.getMessage();
  } catch (const EQXAPIException& error) {
    return std::string("?") + error.getMessage();
  }
}

// Most cases use the ICU word tokenizer; those in a language of the
// linguistic kit need the kit loaded.
class SearchBoxQueryTest : public testsupport::KitSuite {};

struct Case {
  const char* typed;
  const char* expected;
  // Left out, it means the plain query in the default language, lower-cased and without modifiers
  // or aliases.
  QuerySetup setup = {};
};

constexpr unsigned SPELL = CQXBaseQuery::SPELLCORRECT_FLAG;
constexpr unsigned RELATED = CQXBaseQuery::RELATED_FLAG;
constexpr QuerySetup FALLBACK{.fallback = true};
// With this alias t:budget becomes title:budget. Without it the colon is no field separator, and
// the same text turns into the phrase "t : budget".
constexpr QuerySetup TITLE_T{.aliasField = "title", .alias = "t"};
// A fixed language brings stems: runs becomes (body:runs or body:run or body:run_). Phrases and
// words with a wildcard get none.
constexpr QuerySetup ENGLISH{.language = Config::ENGLISH};
// The French words come first even between angle brackets: <phrase> is the word for sentence and
// gives near 10, where English gives order near 1. An English word such as <near> is understood
// when it stands in brackets.
constexpr QuerySetup FRENCH{.language = Config::FRENCH};

// With a plus word present, plain words merely add a bonus: +budget -memo report requires budget,
// excludes memo and rewards report. Without one they are required, so -memo report asks for
// report. In operator syntax neighbouring plain words merge into a phrase, as in new york or
// boston. NEAR without a number means 25. A distance too large for an int is capped at 2147483647,
// while /0 is not taken as a distance: 25 applies and the 0 joins the next phrase.
const Case kCases[] = {
    // Prefix syntax.
    {"+budget -memo report", "body:budget and not (body:memo) and bonus (body:report)"},
    {"-memo report", "body:report and not (body:memo)"},
    {"+\"annual report\" -draft", "body:\"annual report\" and not (body:draft)"},
    {"+\"\" b", "body:b"},  // bonus words alone, never " and bonus (...)"
    {"+a (", "body:a and bonus (body:\"(\")"},
    // Bag of words, all words ANDed.
    {"a b", "body:a and body:b"},
    {"a+ grade", "body:a and body:grade"},  // a glued sign is no sign
    {"Budget \"New York\"", "body:budget and body:\"new york\""},
    {"Budget \"New York\"", "body:Budget and body:\"New York\"", {.lowerCase = false}},
    {"a \"b c", "body:a and body:\"b c\""},  // an open phrase runs to the end
    {"a et b", "body:a and body:et and body:b"},
    {"IBM*s", "body:ibm and body:s"},
    {"abc* def", "body:abc* and body:def"},
    {"* a", "body:a"},
    {"*", "not null"},
    {"*abc*", "body:*abc*"},
    {"*ab*", "!Midstring wildcard expression contains less than three characters"},
    {". ;", "!Empty query"},
    {"\"\"", "!Empty query"},
    {"", "!Empty query"},
    {".", "!Empty query"},
    {"\"", "!Empty query"},
    {" \t", "!Empty query", {.language = Config::UNKNOWN_LANGUAGE}},
    {"\u3000", "!Empty query", {.language = Config::UNKNOWN_LANGUAGE}},  // ideographic space
    {"t:budget", "body:\"t : budget\""},  // no alias: the colon is part of a phrase
    {"a b", "SPELLCORRECT (body:a) and SPELLCORRECT (body:b)", {.flags = SPELL}},
    {"\"a b\"", "RELATED (body:\"a b\")", {.flags = SPELL | RELATED}},
    // Operator syntax.
    {"a and (b or c", "body:a and (body:b or body:c)"},
    {"((a", "((body:a))"},
    {"(a or b) c", "(body:a or body:b) and body:c"},
    {"new york or boston", "body:\"new york\" or body:boston"},
    {"New York OR Boston", "body:\"new york\" or body:boston"},
    {"\"a b\" c or d", "body:\"a b\" and body:c or body:d"},
    {"a & b | c", "body:a and body:b or body:c"},
    {"a, b", "body:a or body:b"},
    {"a and , b", "body:a and body:b"},
    {"not a", "not body:a"},
    {"a not b", "body:a and not body:b"},
    {"a and not b", "body:a and not body:b"},
    {"a or \"\"", "body:a or null"},
    {"* or a", "not null or body:a"},
    {"x and* y", "body:x and not null and body:y"},  // a star glued to and stands alone
    {"a near/5 b", "body:a near 5 body:b"},
    {"a near b", "body:a near 25 body:b"},
    {"a near/0 b", "body:a near 25 body:\"0 b\""},
    {"a near/99999999999 b", "body:a near 2147483647 body:b"},
    {"a <order> b", "body:a order body:b"},
    {"a <order> <near/3> b", "body:a order near 3 body:b"},
    {"a <phrase> b", "body:a order near 1 body:b"},
    {"a <sentence> b", "body:a near 10 body:b"},
    {"a <paragraph> b", "body:a near 50 body:b"},
    {"<word> and", "body:and"},
    {"a )", "!Query contains too many right parentheses"},
    {"and a", "!Query begins with inappropriate operator"},
    {"a and or b", "!Query contains two operators in a row"},
    {"( )", "!Query contains two operators in a row"},
    {"a and", "!Query ends with an operator"},
    {"a near/", "!Query ends with an operator"},
    {"a b", "!Internal error in getMainStatement", {.parseMode = 7}},
    // A typed parenthesis stays a quoted word.
    {")", "!Query begins with inappropriate operator"},
    {"<word>)", "body:\")\""},
    // Field aliases.
    {"t:budget", "title:budget", TITLE_T},
    {"TITLE:x", "title:x", {.aliasField = "title", .alias = "Title"}},
    {"ÜBERSCHRIFT:x", "title:x", {.aliasField = "title", .alias = "Überschrift"}},
    {"Title:x TITLE:y",
     "(title:x or title:x_) and (title:y or title:y_)",
     {.language = Config::TURKISH, .aliasField = "title", .alias = "title"}},
    {"t:budget report", "title:budget and body:report", TITLE_T},
    {"t:\"annual report\"",
     "RELATED (EXACT title:\"annual report\")",
     {.flags = RELATED, .aliasField = "title", .alias = "t", .exactAlias = true}},
    // Languages of the linguistic kit: their own operator words, English words
    // between angle brackets, and the stems of single words.
    {"runs fast", "(body:runs or body:run or body:run_) and (body:fast or body:fast_)", ENGLISH},
    {"\"running dogs\" runs*", "body:\"running dogs\" and body:runs*", ENGLISH},
    {"t:runs",
     "(EXACT title:runs or EXACT title:run or EXACT title:run_)",
     {.language = Config::ENGLISH, .aliasField = "title", .alias = "t", .exactAlias = true}},
    {"a et b", "(body:a or body:a_) and (body:b or body:b_)", FRENCH},
    {"a <near> b", "(body:a or body:a_) near 25 (body:b or body:b_)", FRENCH},
    {"a <phrase> b", "(body:a or body:a_) near 10 (body:b or body:b_)", FRENCH},
    {"a <p> b", "(body:a or body:a_) near 50 (body:b or body:b_)", {.language = Config::SPANISH}},
    // A language left to detection has no stems.
    {"runs fast", "body:runs and body:fast", {.language = Config::UNKNOWN_LANGUAGE}},
    // The fallback query.
    {"budget", "(body:budget) TAG phraseQ OR null", FALLBACK},
    {"a b",
     "(body:\"a b\") TAG phraseQ OR (body:a order near 25 body:b) TAG nearQ"
     " OR (body:a and body:b) TAG andQ",
     FALLBACK},
    {"a b",
     "((body:\"a b\")[3]) OR (body:a order near 25 body:b) OR (body:a and body:b)",
     {.fallback = true, .fallbackStrategy = CQXFallbackQuery::WEIGHTED_OR, .phraseWeight = 3}},
    {"budget",
     "(body:budget)[2]",
     {.fallback = true, .fallbackStrategy = CQXFallbackQuery::WEIGHTED_OR, .andWeight = 2}},
    {"a b",
     "(body:\"a b\") TAG phraseQ OR (body:a order near 25 body:b) TAG nearQ"
     " OR (SPELLCORRECT (body:a) and SPELLCORRECT (body:b)) TAG andQ",
     {.fallback = true, .flags = SPELL}},
    {"budget",
     "(SPELLCORRECT (body:budget)) TAG phraseQ OR null",
     {.fallback = true, .flags = SPELL}},
    {"a and )",
     "(body:\"a and\") TAG phraseQ OR (body:a order near 25 body:and order near 25 body:\")\")"
     " TAG nearQ OR (body:a and body:and and body:\")\") TAG andQ",
     FALLBACK},
    {")", "(body:\")\") TAG phraseQ OR null", FALLBACK},
    {"budget)",
     "(body:budget) TAG phraseQ OR (body:budget order near 25 body:\")\") TAG nearQ"
     " OR (body:budget and body:\")\") TAG andQ",
     FALLBACK},
    {"a b", "body:\"a b\"", {.fallback = true, .parseMode = 1}},
    {"t:budget report",
     "(title:budget) AND ((body:report) TAG phraseQ OR null)",
     {.fallback = true, .aliasField = "title", .alias = "t"}},
    {"t:a - t:b",
     "(title:a) AND (title:b)",
     {.fallback = true, .aliasField = "title", .alias = "t"}},
    {"- t:a \"\"", "title:a", {.fallback = true, .aliasField = "title", .alias = "t"}},
    {". ;", "!Empty query", FALLBACK},
    {".", "!Empty query", FALLBACK},
    {"", "!Empty query", {.fallback = true, .language = Config::UNKNOWN_LANGUAGE}},
    {"*ab*", "!Midstring wildcard expression contains less than three characters", FALLBACK},
};

TEST_F(SearchBoxQueryTest, TypedTextGivesItsQueryText) {
  for (const Case& c : kCases) {
    EXPECT_EQ(textOf(c.typed, c.setup), c.expected) << "typed: " << c.typed;
  }
}

// Parentheses outside double quotes, which must balance.
bool balancedOutsideQuotes(const std::string& text) {
  int depth = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    // A typed parenthesis is written as a quoted word, so in (body:")") only the outer pair
    // counts.
    if (quoted) continue;
    if (c == '(') ++depth;
    // Stops as soon as a closing one has no partner; otherwise )( would sum to zero and pass.
    if (c == ')' && --depth < 0) return false;
  }
  // A quote left open is a failure too, since it would swallow whatever follows.
  return depth == 0 && !quoted;
}

TEST_F(SearchBoxQueryTest, AnyTypedTextGivesBalancedTextOrSyntaxError) {
  // Pieces are joined without separators, so near, / and 7 can form near/7, and a sign may or may
  // not be glued to a word. The space is listed twice to make separate words likelier: 2 of 26
  // draws.
  const std::vector<std::string> pieces = {
      "a", "bc", "and", "or", "not", "near", "(",     ")", "\"", "*", "+", "-", ":",
      "/", "0",  "7",   "<",  ">",   "word", "order", ",", "&",  "|", "t", " ", " "};
  // The fixed seed makes a failure repeatable. The generator's sequence is set by the C++
  // standard, and taking the remainder keeps it the same across libraries, which
  // uniform_int_distribution would not promise.
  std::mt19937 random(20260101);
  for (int round = 0; round < 3000; ++round) {
    std::string typed;
    // Between 1 and 12 pieces, so the typed text is not empty.
    const int length = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) typed += pieces[random() % pieces.size()];
    for (bool fallback : {false, true}) {
      const std::string text =
          textOf(typed, {.fallback = fallback, .aliasField = "title", .alias = "t"});
      // Refusing the text with a syntax error is a valid outcome; the balance matters when a query
      // comes back.
      if (text.rfind('!', 0) == 0) continue;
      EXPECT_TRUE(balancedOutsideQuotes(text)) << "typed: " << typed << " gave: " << text;
    }
  }
}

// A text of many thousand tokens in each mode; a parser that rescans the text
// per token would not finish.
TEST_F(SearchBoxQueryTest, LongTextsAreParsed) {
  // The flag beside the text selects the fallback query. The units cover operators, plus and minus
  // signs, aliased fields and plain words.
  const std::vector<std::pair<std::string, bool>> units = {
      {"(a or b) and <word> c ", false}, {"+x -y z ", false}, {"t:a q:b r ", true}, {"w ", true}};
  for (const auto& [unit, fallback] : units) {
    std::string typed;
    for (int i = 0; i < 5000; ++i) typed += unit;
    const std::string text =
        textOf(typed, {.fallback = fallback, .aliasField = "title", .alias = "t"});
    // A loose lower bound that shows nothing large was dropped. For "w " the typed text has 10000
    // characters, so the result must have more than 5000.
    EXPECT_GT(text.size(), typed.size() / 2) << unit;
  }
}

// Stems come from the linguistic kit, so the term record is driven directly.
TEST_F(SearchBoxQueryTest, TermsWriteStemsModifiersAndQuotes) {
  // Stems are one string, separated by spaces. The four flags stand in the order spell, related,
  // exact, punctuation.
  struct TermCase {
    std::vector<const char*> words;
    const char* stems;
    bool spell, related, exact, punctuation;
    const char* expected;
  };
  // Modifiers wrap the typed word but not its stems: runs with the stem run gives SPELLCORRECT
  // (RELATED (body:runs)) or body:run. EXACT, in contrast, stands before each alternative. A
  // phrase drops spelling correction and stems but keeps RELATED and EXACT, and a punctuation word
  // is put in quotes.
  const TermCase cases[] = {
      {{"runs"}, "run runs_", false, false, false, false, "(body:runs or body:run or body:runs_)"},
      {{"runs"}, "run", false, false, true, false, "(EXACT body:runs or EXACT body:run)"},
      {{"runs"},
       "run",
       true,
       true,
       false,
       false,
       "(SPELLCORRECT (RELATED (body:runs)) or body:run)"},
      {{"new", "york"}, "new", true, true, true, false, "RELATED (EXACT body:\"new york\")"},
      {{")"}, "", true, false, false, true, "SPELLCORRECT (body:\")\")"},
      {{}, "", true, true, false, false, "null"},
  };
  for (const TermCase& c : cases) {
    CQXQueryTermOrPhrase term(c.spell, false, c.related);
    term.setExact(c.exact);
    for (const char* word : c.words) {
      // Stems are handed over before the word. In the two-word case this happens twice, and
      // neither stem reaches the text.
      term.addStems(c.stems);
      term.addWord(word, c.punctuation);
    }
    EXPECT_EQ(str(term.toString("body")), c.expected) << c.expected;
  }
}

TEST_F(SearchBoxQueryTest, AliasTablesChangeOnlyWhatTheySay) {
  Query query("T:a b", "body", Config::DEFAULT_LANGUAGE, 0, true, true, true);
  EXPECT_TRUE(query.getFieldAliases("title").empty());
  query.setFieldAliases("title", {"T", "head"});
  // Accepted although the alias was given as T: upper and lower case do not matter here.
  query.setExactMatchAliases({"t"});
  EXPECT_EQ(str(query.getQueryString()), "EXACT title:a and body:b");

  try {
    // One unknown alias refuses the whole call, so head is not taken either and the earlier set
    // with t remains.
    query.setExactMatchAliases({"head", "nope"});
    FAIL() << "an alias of no field was accepted";
  } catch (const EQXIllegalArgumentException& error) {
    EXPECT_STREQ(error.getMessage(), "Field nope is not field-searchable and so cannot be used");
  }
  EXPECT_EQ(query.getExactMatchAliases(), Query::StringSet{"t"});

  // The copy has alias tables of its own; the change below must not reach the original, which is
  // asked once more at the end of the block.
  Query copy(query);
  // Replaces the field's list instead of adding to it. As t disappears, it also has to leave the
  // exact aliases, which may contain just aliases of some field.
  copy.setFieldAliases("title", {"head"});  // t is no alias any more
  EXPECT_EQ(str(copy.getQueryString()), "body:\"t : a\" and body:b");
  EXPECT_TRUE(copy.getExactMatchAliases().empty());
  EXPECT_EQ(str(query.getQueryString()), "EXACT title:a and body:b");

  query.clearSearchableFields();
  EXPECT_TRUE(query.getSearchableFields().empty());
  // Dropping the fields leaves the query in operator syntax, where neighbouring words form one
  // phrase. The copy above, still read as separate words, joined its parts with and.
  EXPECT_EQ(query.getParseMode(), Query::OPERATOR_SYNTAX);
  EXPECT_EQ(str(query.getQueryString()), "body:\"t : a b\"");  // plain words merge again
}

// A name that goes into the command as it stands must be one safe word, and
// the user's text may hold no control byte.
TEST_F(SearchBoxQueryTest, RefusesValuesThatWouldBreakTheCommand) {
  const auto language = Config::DEFAULT_LANGUAGE;
  try {
    Query query("a", "x OR not null", language, 0, true, true, true);
    FAIL() << "an unsafe search field was accepted";
  } catch (const EQXIllegalArgumentException& error) {
    // The message has to name the refused value, so that a caller can see which one it was.
    EXPECT_NE(std::string(error.getMessage()).find("x OR not null"), std::string::npos);
  }
  EXPECT_THROW(CQXFallbackQuery("a", "b(", language, 0), EQXIllegalArgumentException);

  Query query("t:a", "body", language, 0, true, true, true);
  // The name is checked before anything is stored: afterwards there is no field, and the parse
  // mode is still the one from construction.
  EXPECT_THROW(query.setFieldAliases("title) or (x", {"t"}), EQXIllegalArgumentException);
  EXPECT_TRUE(query.getSearchableFields().empty());
  EXPECT_EQ(query.getParseMode(), Query::BAG_OF_WORDS);

  // Quotes and <word> make the parser take a text literally, but that does not let a control byte
  // through. Both classes refuse it in the constructor.
  for (const char* typed : {"\"a\x01b\"", "<word> \x7f"}) {
    EXPECT_THROW(Query(typed, "body", language, 0, true, true, true), EQXSyntaxException);
    EXPECT_THROW(CQXFallbackQuery(typed, "body", language, 0), EQXSyntaxException);
  }
  // Tab, carriage return and line feed are control bytes as well, yet they count as white space
  // and separate words.
  EXPECT_EQ(textOf("a\tb\r\nc"), "body:a and body:b and body:c");
}

struct Traced {
  int level;
  std::string message;
  std::string file;
};
// Points to a vector local to the test while it records; null switches recording off. It must be
// reset before that vector goes out of scope.
std::vector<Traced>* traced = nullptr;

void recordTrace(APIGlobals::QXTraceLevel level, const String& message, const char* file, int) {
  // The tokenizer traces its own steps; only the query's traces count here.
  if (traced == nullptr || std::string(file).find("capi/query/") == std::string::npos) return;
  // Message and file name are copied, so an entry stays valid after the callback returns.
  traced->push_back({level, str(message), file});
}

TEST_F(SearchBoxQueryTest, FallbackTracesTheSyntaxErrorItReplaces) {
  std::vector<Traced> seen;
  traced = &seen;
  apiGlobals.setDebugTraceCallback(recordTrace);
  CQXFallbackQuery query("a and )", "body", Config::DEFAULT_LANGUAGE, 0);
  // Discards whatever construction has traced, so the count below concerns getQueryString alone.
  seen.clear();
  const std::string text = str(query.getQueryString());
  // Callback and pointer are reset before the assertions, as a failing ASSERT leaves the test at
  // once and the vector with it.
  apiGlobals.setDebugTraceCallback(nullptr);
  traced = nullptr;
  // The closing parenthesis right after "and" is a syntax error, so the query falls back to
  // treating the three parts as plain words. The andQ tag shows that a query came out instead of
  // an exception.
  EXPECT_NE(text.find("TAG andQ"), std::string::npos);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].level, APIGlobals::TRACE_DETAIL);
  EXPECT_EQ(seen[0].message,
            "User query produced syntax error: Query contains two operators in a row. Retrying "
            "in bag-of-words mode.");
  EXPECT_NE(seen[0].file.find("CQXFallbackQuery.cpp"), std::string::npos);
}

}  // namespace
