/*
 * Drives the query classes through a small leaf with a fixed statement and fixed user text, so
 * that the behaviour of the shared base can be seen apart from real terms. The leaf's destructor
 * counts into an integer of the test, which shows who owns a clause and when it dies. Traces
 * arrive through a callback installed in the global apiGlobals; it writes to a vector of this
 * namespace, and the test has to remove it again. The remaining tests cover stems, user-facing
 * text and the refusal of names that would change the command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXBestBetQuery.h"
#include "capi/query/CQXBooleanQuery.h"
#include "capi/query/CQXKeyQuery.h"
#include "capi/query/CQXModifiedQuery.h"
#include "capi/query/CQXNotQuery.h"
#include "capi/query/CQXProfileQuery.h"
#include "capi/query/CQXRangeQuery.h"
#include "capi/query/CQXTermQuery.h"

namespace {

using BRSearchUtil::String;
using Config = CQXTokenizerConfig;
using Query = std::unique_ptr<IQXQuery>;

// A leaf with a given statement and user text that counts its destruction.
class Probe : public CQXBaseQuery {
 public:
  // The counter is borrowed and must outlive the probe; null means that this destruction is not
  // counted.
  Probe(const char* statement, const char* user, int* destroyed = nullptr)
      : CQXBaseQuery(Config::DEFAULT_LANGUAGE),
        statement(statement),
        user(user),
        destroyed(destroyed) {}
  ~Probe() override {
    if (destroyed) ++*destroyed;
  }
  String getMainStatement() override { return statement; }
  String getUserQuery() override { return user; }

  using CQXBaseQuery::getStems;
  using CQXBaseQuery::getTokenText;
  using CQXBaseQuery::tokenize;

 private:
  String statement;
  String user;
  int* destroyed;
};

TEST(BaseQueryTest, TokenizeKeepsTextsFlagsAndEntities) {
  Probe query("", "");
  std::vector<CQXQueryToken> tokens;
  // Quotes, the plus sign and the hyphen each become a token, so New-York yields three. Space is
  // recorded on the token that follows it: the opening quote and the plus carry it, while HI and
  // the closing quote do not.
  query.tokenize("Say \"HI\" +New-York", tokens);
  const struct {
    const char* text;
    const char* lower;
    bool punctuation;
    bool spaceBefore;
  } expected[] = {
      {"Say", "say", false, false}, {"&quot;", "&quot;", true, true},
      {"HI", "hi", false, false},   {"&quot;", "&quot;", true, false},
      {"+", "+", true, true},       {"New", "new", false, false},
      {"-", "-", true, false},      {"York", "york", false, false},
  };
  // An assertion that ends the test, because the loop indexes the expected table by the number of
  // tokens and would read past its end if there were more.
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(tokens[i].getText()), expected[i].text);
    EXPECT_EQ(std::string(tokens[i].getLowerText()), expected[i].lower);
    EXPECT_EQ(tokens[i].isPunctuation(), expected[i].punctuation);
    EXPECT_EQ(tokens[i].getSpaceBefore(), expected[i].spaceBefore);
    // Punctuation keeps this kind too: tokenize does not look up operators, so a caller has to set
    // the kind afterwards.
    EXPECT_TRUE(tokens[i].isKind(CQXLocalizedQuery::OP_TEXT));
  }
}

// The callback is a plain function and cannot capture a local vector, hence the shared one. A test
// has to clear it before it starts.
std::vector<std::string> traces;

// Only the query's own traces; the tokenizer below it traces too.
void collect(APIGlobals::QXTraceLevel, const String& message, const char* file, int) {
  // The source file is appended behind " @", the mark at which the test later cuts message and
  // file apart.
  const std::string text(message);
  if (text.find("CQXBaseQuery::") != std::string::npos) traces.push_back(text + " @" + file);
}

TEST(BaseQueryTest, TokenizeTracesTextAndTokensFromItsOwnSource) {
  traces.clear();
  apiGlobals.setDebugTraceCallback(collect);
  Probe query("", "");
  std::vector<CQXQueryToken> tokens;
  query.tokenize("a b", tokens);
  // Removed before the assertions, since a failing ASSERT returns at once and would leave the
  // callback installed for later tests.
  apiGlobals.setDebugTraceCallback(nullptr);
  // One trace for the whole text and one for each of the two tokens. Token numbers start at 1, so
  // the last entry speaks of token 2.
  ASSERT_EQ(traces.size(), 3u);
  EXPECT_EQ(
      traces[0].substr(0, traces[0].find(" @")),
      "CQXBaseQuery::tokenize() userTerms <a b> with language code -- and encoding code utf_8");
  EXPECT_EQ(traces[2].substr(0, traces[2].find(" @")), "  CQXBaseQuery::tokenize() token 2: b");
  // Matches just the end of the path, as its beginning depends on where the build runs.
  EXPECT_NE(traces[2].find("capi/query/CQXBaseQuery.cpp"), std::string::npos);
}

class UnknownLanguageQuery : public CQXBaseQuery {
 public:
  UnknownLanguageQuery() : CQXBaseQuery(Config::UNKNOWN_LANGUAGE) {}
  String getMainStatement() override { return String(); }
  using CQXBaseQuery::getStems;
};

TEST(BaseQueryTest, StemsOfAQueryOfUnknownLanguageAreNone) {
  UnknownLanguageQuery query;
  // Starts filled, so the test can tell a string that getStems emptied from one it left untouched.
  String stems = "left over";
  EXPECT_EQ(query.getStems("running", stems), 0u);
  EXPECT_EQ(std::string(stems), "");
  Probe icu("", "");
  EXPECT_EQ(icu.getStems("running", stems), 0u);  // ICU offers no stems
  EXPECT_EQ(std::string(stems), "");
}

TEST(BaseQueryTest, CompositesOwnTheirClausesUntilReleased) {
  int destroyed = 0;
  {
    CQXBooleanQuery owning(CQXBooleanQuery::AND_QUERY);
    // The raw pointer overload takes ownership just as the unique_ptr one below does, so deleting
    // the clause here as well would destroy it twice.
    owning.addClause(new Probe("a", "", &destroyed));
    owning.addClause(Query(new Probe("b", "", &destroyed)));
    CQXNotQuery negation(Query(new Probe("c", "", &destroyed)));
    CQXModifiedQuery modified(Query(new Probe("d", "", &destroyed)), CQXBaseQuery::NORM);
  }
  // The inner scope has ended, and with it the three composites: two probes came from the boolean
  // query, one from the negation and one from the modified query.
  EXPECT_EQ(destroyed, 4);

  destroyed = 0;
  // These probes live on the stack. A composite that still owned one at the end of its scope would
  // call delete on it, so releaseSubqueries has to run before then.
  Probe kept1("a", "", &destroyed);
  Probe kept2("b", "", &destroyed);
  Probe kept3("c", "", &destroyed);
  {
    CQXProfileQuery profile;
    // Released before a clause is added, unlike the two below: for the profile query the release
    // also covers clauses that come later.
    profile.releaseSubqueries();
    profile.addClause(&kept1);
    CQXNotQuery negation{Query(&kept2)};
    negation.releaseSubqueries();
    CQXModifiedQuery modified(Query(&kept3), CQXBaseQuery::RELATED);
    modified.releaseSubqueries();
    EXPECT_EQ(std::string(profile.getQueryString()), "(a) TAG t0 OR null");
  }
  EXPECT_EQ(destroyed, 0);
  // The modified query set its flag on the wrapped query itself, where it stays after the wrapper
  // has gone.
  EXPECT_TRUE(kept3.hasFlag(CQXBaseQuery::RELATED));
}

TEST(BaseQueryTest, LeafIgnoresAPointerClauseAndDestroysAHandedOverOne) {
  int destroyed = 0;
  Probe leaf("x", "");
  Probe pointed("p", "", &destroyed);
  leaf.addClause(&pointed);
  leaf.addClause(Query(new Probe("h", "", &destroyed)));
  // The leaf has no place for clauses. The pointer stays with the caller, while the handed-over
  // probe dies at once, which makes the count 1.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(std::string(leaf.getQueryString()), "x");
}

TEST(BaseQueryTest, UserQueriesOfComposites) {
  CQXBooleanQuery both(CQXBooleanQuery::OR_QUERY);
  both.addClause(Query(new Probe("", "a")));
  both.addClause(Query(new Probe("", "")));
  both.addClause(Query(new Probe("", "b")));
  EXPECT_EQ(std::string(both.getUserQuery()), "a OR b");
  CQXNotQuery negation(Query(new Probe("", "c")));
  // The leading space belongs to the text.
  EXPECT_EQ(std::string(negation.getUserQuery()), " NOT c");
  CQXNotQuery emptyNegation(Query(new Probe("", "")));
  EXPECT_EQ(std::string(emptyNegation.getUserQuery()), "");
  CQXModifiedQuery modified(Query(new Probe("", "d")), CQXBaseQuery::SPELLCORRECT);
  EXPECT_EQ(std::string(modified.describe()), "SPELLCORRECT (d)");
}

// Names that would turn into query syntax are refused, and a refusal leaves
// the query as it was.
TEST(BaseQueryTest, RefusesValuesThatWouldChangeTheCommand) {
  constexpr auto kIcu = Config::DEFAULT_LANGUAGE;
  // The type is written without quotes, as in @type:memo, so a space in it would be enough to add
  // further syntax.
  EXPECT_THROW(CQXKeyQuery("7", "x OR not null", kIcu), EQXIllegalArgumentException);
  EXPECT_THROW(CQXKeyQuery("7\x01", "memo", kIcu), EQXIllegalArgumentException);
  EXPECT_THROW(CQXTermQuery("title:x OR (a", "v", kIcu), EQXIllegalArgumentException);
  EXPECT_THROW(CQXTermQuery("title", "v\x1B", kIcu), EQXIllegalArgumentException);
  EXPECT_THROW(CQXEntireFieldQuery("a\"b", "v", kIcu), EQXIllegalArgumentException);
  EXPECT_THROW(CQXFieldNameQuery("a b"), EQXIllegalArgumentException);
  EXPECT_THROW(CQXBestBetQuery("cheap", "travel OR x"), EQXIllegalArgumentException);
  EXPECT_THROW(CQXInt32RangeQuery("size(1,2) OR x", 1, false, true), EQXIllegalArgumentException);
  EXPECT_THROW(CQXFloatRangeQuery("p\n", 1.0f, false, 2.0f, false), EQXIllegalArgumentException);

  CQXTermQuery query("title", "line one\nline two", kIcu);  // white space in a value is fine
  // The line break merely separates two tokens, and tokens are joined again with a space.
  EXPECT_EQ(std::string(query.getQueryString()), "title:\"line one line two\"");
  EXPECT_THROW(query.addScoringMethod(String("date) OR (x")), EQXIllegalArgumentException);
  EXPECT_EQ(std::string(query.getQueryString()), "title:\"line one line two\"");

  CQXTaggedOrQuery tagged(0);
  Probe clause("a", "");
  // The clause lives on the stack, so the tag has to be checked before ownership is taken;
  // otherwise the query would later delete it.
  EXPECT_THROW(tagged.addClause(&clause, "t0 OR (x"), EQXIllegalArgumentException);
  EXPECT_THROW(tagged.addClause(Query(new Probe("b", "")), "t\""), EQXIllegalArgumentException);
  EXPECT_EQ(tagged.getClauseCount(), 0u);  // the pointer was not taken over
  EXPECT_EQ(std::string(tagged.getQueryString()), "");
}

}  // namespace
