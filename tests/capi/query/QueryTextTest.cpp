/*
 * Compares the command text that the query classes write with expected strings, byte for byte. A
 * table pairs a builder function with the text its query must give; one test runs through it,
 * builds a query per entry and asks for the text twice. Small helpers make title terms and boolean
 * queries so that entries can nest them. The two closing tests look at what the table cannot
 * express: an exception with its message, the descriptions of odd modified queries, and the tags a
 * profile query hands out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXBestBetQuery.h"
#include "capi/query/CQXBooleanQuery.h"
#include "capi/query/CQXInternalQuery.h"
#include "capi/query/CQXKeyQuery.h"
#include "capi/query/CQXModifiedQuery.h"
#include "capi/query/CQXNotQuery.h"
#include "capi/query/CQXProfileQuery.h"
#include "capi/query/CQXRangeQuery.h"
#include "capi/query/CQXTaggedOrQuery.h"
#include "capi/query/CQXTermQuery.h"
#include "tests/support/KitSuite.h"

namespace {

using BRSearchUtil::String;
using Query = std::unique_ptr<IQXQuery>;
constexpr auto kIcu = CQXTokenizerConfig::DEFAULT_LANGUAGE;

// Returns the concrete type, so that an entry can set weight, scoring or flags before the term is
// handed on as a general query.
std::unique_ptr<CQXTermQuery> term(const char* value) {
  return std::make_unique<CQXTermQuery>("title", value, kIcu);
}

// A null second query gives a boolean with a single clause. The type is a plain int, which lets an
// entry pass 9, a value the query does not know.
std::unique_ptr<CQXBooleanQuery> boolean(int type, Query first, Query second) {
  auto query = std::make_unique<CQXBooleanQuery>(type);
  query->addClause(std::move(first));
  if (second) query->addClause(std::move(second));
  return query;
}

Query empty() { return std::make_unique<CQXInternalQuery>(""); }

struct Case {
  const char* name;
  // A function instead of a finished query: terms are built while the test runs, when the fixture
  // is in place, and not when the table is set up.
  std::function<Query()> make;
  const char* text;
};

// Every expected text below is the server's query language, worked out by hand.
const std::vector<Case>& cases() {
  // In the range entries the flag after a bound makes it exclusive: 10 with false gives [10, and
  // -7 with true gives -7). With one bound, the last flag tells a lower bound (true) from an upper
  // one. The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not
  // fit into an int.
  static const std::vector<Case> table = {
      {"term", [] { return term("budget"); }, "title:\"budget\""},
      {"weight 1.5",
       [] {
         auto q = term("budget");
         // A weight puts the statement in parentheses and follows in square brackets.
         q->setWeight(1.5f);
         return q;
       },
       "(title:\"budget\")[1.5]"},
      {"weight with three exponent digits",
       [] {
         auto q = term("budget");
         // The exponent has three digits, E-005, where the C library's printf commonly writes two,
         // so plain float formatting would not match.
         q->setWeight(0.00001f);
         return q;
       },
       "(title:\"budget\")[1E-005]"},
      {"scoring clauses in order, TIMES only after the first",
       [] {
         auto q = term("budget");
         // The last argument asks for TIMES, but here there is no earlier clause to multiply with,
         // so none is written. The two calls below have one in front of them and get it. For the
         // ranked field, 2 is the weight in brackets and -1 the value behind DEFAULT.
         q->addScoringMethod(IQXQuery::TFIDF_SCORING, 0.5f, true);
         q->addScoringMethod(String("date"), 2.0f, -1.0f, true);
         q->addScoringMethod(IQXQuery::BM25_SCORING, 1.0f, true);
         return q;
       },
       "title:\"budget\" METRIC tfidf ALL [0.5] TIMES RANK date DEFAULT -1 [2] TIMES METRIC bm25 "
       "[1]"},
      {"defaults of the short overloads; method 0 writes nothing",
       [] {
         auto q = term("budget");
         // NO_SCORING adds no text at all. The next two calls give no weight and get [1], and
         // without a request for TIMES the clauses are separated by a space alone.
         q->addScoringMethod(IQXQuery::NO_SCORING);
         q->addScoringMethod(String("date"));
         q->addScoringMethod(IQXQuery::LOGTFIDF_SCORING);
         q->addScoringMethod(String("size"), 3.0f);
         return q;
       },
       "title:\"budget\" RANK date [1] METRIC logtfidf ALL [1] RANK size [3]"},
      {"scoring stands inside the weighted parentheses",
       [] {
         auto q = term("budget");
         q->addScoringMethod(IQXQuery::TF_SCORING, 0.25f);
         // Two numbers result: [0.25] belongs to the scoring clause, while [2] applies to the
         // scored statement as a whole and so stands outside.
         q->setWeight(2.0f);
         return q;
       },
       "(title:\"budget\" METRIC tf [0.25])[2]"},
      {"cleared scoring",
       [] {
         auto q = term("budget");
         q->addScoringMethod(IQXQuery::TF_SCORING);
         // Drops the clause added just before, leaving the bare statement.
         q->clearScoringMethods();
         return q;
       },
       "title:\"budget\""},
      {"empty statement writes no weight or scoring",
       [] {
         Query q = empty();
         q->setWeight(3.0f);
         q->addScoringMethod(IQXQuery::TF_SCORING);
         return q;
       },
       ""},
      {"token text of the value", [] { return term("A&B  new \"york\""); },
       "title:\"A \\~ &amp; \\~ B new &quot; \\~ york \\~ &quot;\""},
      {"value without tokens", [] { return term(""); }, "title:\"\""},
      {"modifiers, outermost first",
       [] {
         auto q = term("budget");
         // RELATED is set first and ends up inside SPELLCORRECT. NORM is switched on and off again
         // and must leave nothing behind.
         q->setFlag(CQXBaseQuery::RELATED, true);
         q->setFlag(CQXBaseQuery::SPELLCORRECT, true);
         q->setFlag(CQXBaseQuery::NORM, true);
         q->setFlag(CQXBaseQuery::NORM, false);
         return q;
       },
       "SPELLCORRECT (RELATED (title:\"budget\"))"},
      {"entire field writes no modifiers",
       [] {
         auto q = std::make_unique<CQXEntireFieldQuery>("title", "Annual budget", kIcu);
         // The flag is accepted without an error but does not show in the text.
         q->setFlag(CQXBaseQuery::SPELLCORRECT, true);
         return q;
       },
       "ENTIRE title:\"Annual budget\""},
      {"field name", [] { return std::make_unique<CQXFieldNameQuery>("title"); },
       "@fields:\"title\""},
      {"best bet", [] { return std::make_unique<CQXBestBetQuery>("Cheap  flights", "travel"); },
       "NAMESPACE travel BESTBET \"Cheap flights\""},
      {"key", [] { return std::make_unique<CQXKeyQuery>("A&B", "memo", kIcu); },
       "@id:\"A \\~ &amp; \\~ B\" AND @type:memo"},
      {"int range, lower bound alone",
       [] { return std::make_unique<CQXInt32RangeQuery>("size", 10, false, true); },
       "RANGE size[10,]"},
      {"int range, upper bound alone",
       [] { return std::make_unique<CQXInt32RangeQuery>("size", -7, true, false); },
       "RANGE size[,-7)"},
      {"int range, both exclusive",
       [] { return std::make_unique<CQXInt32RangeQuery>("size", -2147483647 - 1, true, 5, true); },
       "RANGE size(-2147483648,5)"},
      {"float range",
       [] { return std::make_unique<CQXFloatRangeQuery>("price", 0.5f, false, 1500.0f, false); },
       "RANGE price[5.0000000E-001,1.5000000E+003]"},
      {"internal query is raw", [] { return std::make_unique<CQXInternalQuery>("a b ( c \"\n"); },
       "a b ( c \"\n"},
      {"modified term",
       [] { return std::make_unique<CQXModifiedQuery>(term("budget"), CQXBaseQuery::RELATED); },
       "RELATED (title:\"budget\")"},
      {"not", [] { return std::make_unique<CQXNotQuery>(term("budget")); },
       " NOT (title:\"budget\" )"},
      {"not over nothing", [] { return std::make_unique<CQXNotQuery>(empty()); }, ""},
      {"not without a sub-query", [] { return std::make_unique<CQXNotQuery>(nullptr); }, ""},
      {"boolean without clauses",
       [] {
         auto q = std::make_unique<CQXBooleanQuery>(CQXBooleanQuery::AND_QUERY);
         q->setWeight(2.0f);
         return q;
       },
       ""},
      {"one clause as it stands",
       [] {
         auto clause = term("a");
         // The weight is the clause's own. Around a single clause the boolean query writes neither
         // an operator nor parentheses of its own.
         clause->setWeight(2.0f);
         return boolean(CQXBooleanQuery::AND_QUERY, std::move(clause), nullptr);
       },
       "(title:\"a\")[2]"},
      {"and", [] { return boolean(CQXBooleanQuery::AND_QUERY, term("a"), term("b")); },
       "(title:\"a\") AND (title:\"b\")"},
      {"or with an empty clause",
       [] { return boolean(CQXBooleanQuery::OR_QUERY, term("a"), empty()); },
       "(title:\"a\") OR (null)"},
      {"and not", [] { return boolean(CQXBooleanQuery::AND_NOT_QUERY, term("a"), term("b")); },
       "(title:\"a\") AND NOT (title:\"b\")"},
      {"bonus, weighted",
       [] {
         auto q = boolean(CQXBooleanQuery::BONUS_QUERY, term("a"), term("b"));
         // The clauses have their own parentheses already; the weight adds an outer pair, so it
         // applies to the combined result.
         q->setWeight(0.5f);
         return q;
       },
       "((title:\"a\") BONUS (title:\"b\"))[0.5]"},
      {"unknown type", [] { return boolean(9, term("a"), term("b")); },
       "(title:\"a\") ERROR: UNKNOWN BOOLEAN QUERY TYPE (title:\"b\")"},
      {"a flag on a composite reaches every leaf",
       [] {
         auto inner = std::make_unique<CQXNotQuery>(term("c"));
         auto q = boolean(CQXBooleanQuery::AND_QUERY, term("a"),
                          boolean(CQXBooleanQuery::OR_QUERY, term("b"), std::move(inner)));
         // Set once on the outermost query, after the tree is complete. It travels through the
         // nested OR and the negation down to the three terms, which write NORM themselves; the
         // composites write none.
         q->setFlag(CQXBaseQuery::NORM, true);
         return q;
       },
       "(NORM (title:\"a\")) AND ((NORM (title:\"b\")) OR ( NOT (NORM (title:\"c\") )))"},
      {"tagged or, one clause",
       [] {
         auto q = std::make_unique<CQXTaggedOrQuery>(4);
         // The tag is written as given, and a lone clause is followed by OR null.
         q->addClause(Query(term("a")), "x");
         return q;
       },
       "(title:\"a\") TAG x OR null"},
      {"tagged or, an untagged and an empty clause",
       [] {
         auto q = std::make_unique<CQXTaggedOrQuery>(0);
         q->addClause(Query(term("a")), "phraseQ");
         // Without a tag the clause appears in plain parentheses. Here there are several clauses,
         // so no closing OR null is added; the (null) in the text is the last clause.
         q->addClause(Query(term("b")));
         q->addClause(empty(), "t9");
         return q;
       },
       "(title:\"a\") TAG phraseQ OR (title:\"b\") OR (null) TAG t9"},
      {"profile clauses are numbered through every face",
       [] {
         auto q = std::make_unique<CQXProfileQuery>();
         q->addClause(Query(term("a")));
         // Called through the base class here and through the interface in the next line. Both
         // have to reach the profile query's own numbering: if one bypassed it, its clause would
         // lack a tag and the sequence t0, t1, t2 would break.
         static_cast<CQXTaggedOrQuery&>(*q).addClause(Query(term("b")));
         static_cast<IQXQuery&>(*q).addClause(Query(term("c")));
         // The cast picks the profile interface as the way to the general query type, and the new
         // pointer takes over ownership that release has just given up.
         return Query(static_cast<IQXProfileQuery*>(q.release()));
       },
       "(title:\"a\") TAG t0 OR (title:\"b\") TAG t1 OR (title:\"c\") TAG t2"},
  };
  return table;
}

// The queries of a fixed English language tokenize with the linguistic kit.
class QueryTextTest : public testsupport::KitSuite {};

TEST_F(QueryTextTest, WritesEachQueryByteForByte) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Built anew for each entry, so flags and weights cannot leak from one case into the next.
    Query query = c.make();
    EXPECT_EQ(std::string(query->getQueryString()), c.text);
    EXPECT_EQ(std::string(query->getQueryString()), c.text) << "asking again changed the text";
  }
}

TEST_F(QueryTextTest, ModifiedQueryWithoutSubqueryThrowsAndDescribes) {
  // A missing sub-query is accepted by the constructor and reported when the text is asked for.
  // The description and the type name still work without one.
  CQXModifiedQuery query(nullptr, CQXBaseQuery::SPELLCORRECT);
  try {
    query.getQueryString();
    // Records the failure and carries on; FAIL would return here and skip the checks after the
    // handler.
    ADD_FAILURE() << "no exception";
  } catch (const EQXSyntaxException& e) {
    EXPECT_STREQ(e.what(), "ModifiedQuery contains no subquery.");
  }
  EXPECT_EQ(std::string(query.describe()), "< empty ModifiedQuery >");
  EXPECT_EQ(std::string(query.getTypeName()), "SPELLCORRECT");
  // The framework may pass any number.
  const auto outOfRange = static_cast<CQXBaseQuery::QXModifiedQueryType>(5);  // NOLINT
  // Accepted as well: the type name then is an error text, not an exception.
  CQXModifiedQuery unknown(term("a"), outOfRange);
  EXPECT_EQ(std::string(unknown.getTypeName()), "ERROR: UNKNOWN MODIFIED QUERY TYPE");
}

TEST_F(QueryTextTest, ProfileQueryCountsItsTags) {
  CQXProfileQuery profile;
  // No tag is given here, so the query makes them up itself.
  for (const char* word : {"a", "b", "c"}) profile.addClause(Query(term(word)));
  EXPECT_EQ(profile.getTagCount(), 3);
  ASSERT_EQ(profile.getTags().size(), 3u);
  // Numbering starts at zero, so the third clause has t2.
  EXPECT_EQ(std::string(profile.getTags()[2]), "t2");
}

}  // namespace
