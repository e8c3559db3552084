/*
 * Builds queries and analyses without sending them and compares the text they produce and the
 * failures they report. The composite queries refer to their clauses instead of copying them, so a
 * clause added later shows up in the text, and a disposed clause makes the composites that hold it
 * fail. Failures are turned into strings of kind and message, so one comparison covers both. Term
 * queries need the linguistic kit, which is why the tests run in a suite based on KitSuite.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/host/XPException.h"
#include "proxies/PQXBooleanQuery.h"
#include "proxies/PQXClusterAnalysis.h"
#include "proxies/PQXFallbackQuery.h"
#include "proxies/PQXModifiedQuery.h"
#include "proxies/PQXNotQuery.h"
#include "proxies/PQXRollupAnalysis.h"
#include "proxies/PQXSearchBoxQuery.h"
#include "proxies/PQXTaggedOrQuery.h"
#include "proxies/PQXTermQuery.h"
#include "tests/support/KitSuite.h"

namespace {

using namespace com::brindle::basalt::impl::search;
namespace bedrock = com::brindle::bedrock::util;
using com::brindle::basalt::search::String;

// The exception type and text that a call throws, as one comparable string.
std::string failureOf(const std::function<void()>& call) {
  // Tries the two specific framework classes before settling on "other", and returns a fixed text
  // when nothing was thrown, so success can be expected in the same way as a failure.
  try {
    call();
  } catch (const std::exception& e) {
    const char* kind = dynamic_cast<const bedrock::XPNullPointerException*>(&e)       ? "null"
                       : dynamic_cast<const bedrock::XPIllegalArgumentException*>(&e) ? "argument"
                                                                                      : "other";
    return std::string(kind) + ": " + e.what();
  }
  return "no exception";
}

std::string text(const String& s) { return s.ToUtf8(); }

// Term queries tokenize their values with the linguistic kit.
class QueryProxyTest : public testsupport::KitSuite {
 protected:
  static std::shared_ptr<PQXTermQuery> term(const char* value) {
    return std::make_shared<PQXTermQuery>(u"title", value, u"en");
  }
};

TEST_F(QueryProxyTest, ScoringMethodsOutsideTheBuiltInOnesAreRefused) {
  const struct {
    int method;
    const char* failure;
  } cases[] = {
      {0, "no exception"},
      {8, "no exception"},
      {9, "argument: Invalid scoring method specified"},
      {-1, "argument: Invalid scoring method specified"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    auto query = term("budget");
    EXPECT_EQ(failureOf([&] { query->AddScoringMethod(c.method); }), c.failure);
    // The longer overload has to apply the same limits as the short one.
    EXPECT_EQ(failureOf([&] { query->AddScoringMethod(c.method, 1.0f, true); }), c.failure);
  }
}

TEST_F(QueryProxyTest, OrderByReplacesEveryScoringClauseByOneFieldScore) {
  auto ordered = term("budget");
  // This clause has to vanish when the order is set; otherwise the text would differ from that of
  // the expected query, which never had it.
  ordered->AddScoringMethod(5);
  ordered->SetOrderBy(u"price", true, 2.0f);
  // Setting the same order again must leave one clause, not two.
  ordered->SetOrderBy(u"price", true, 2.0f);
  auto expected = term("budget");
  // Ascending order is expressed by negative factors: a boost of 2 becomes -1 and -2 on the price
  // field. The descending order below uses a positive 1.
  expected->AddScoringMethod(u"price", -1.0f, -2.0f);
  EXPECT_EQ(text(ordered->GetQueryString()), text(expected->GetQueryString()));

  // Also replaces the ascending order set above, so nothing of it may remain in the text.
  ordered->SetOrderBy(u"price", false);
  auto descending = term("budget");
  descending->AddScoringMethod(u"price", 1.0f);
  EXPECT_EQ(text(ordered->GetQueryString()), text(descending->GetQueryString()));
}

TEST_F(QueryProxyTest, BadArgumentsGetTheirOwnTexts) {
  auto andQuery = std::make_shared<PQXBooleanQuery>(PQXBooleanQuery::AND_QUERY);
  auto tagged = std::make_shared<PQXTaggedOrQuery>();
  const std::string self = "argument: Attempt to add a boolean query as a child of itself.";
  EXPECT_EQ(failureOf([&] { andQuery->AddClause(andQuery); }), self);
  EXPECT_EQ(failureOf([&] { tagged->AddClause(tagged, u"t"); }), self);
  EXPECT_EQ(failureOf([&] { andQuery->AddClause(nullptr); }), "null: Reference cannot be null.");
  EXPECT_EQ(failureOf([&] { tagged->AddClause(nullptr, u"t"); }),
            "null: Attempt to add a null query as a clause of a TaggedOrQuery.");
  // An unsupported query type ends in the text for a null reference, not in an argument error.
  EXPECT_EQ(failureOf([] { PQXBooleanQuery(2); }), "null: Reference cannot be null.");
  EXPECT_EQ(failureOf([] { PQXNotQuery(nullptr); }),
            "null: Attempt to create a NOT query as a wrapper around a null query.");
  EXPECT_EQ(failureOf([] { PQXModifiedQuery(nullptr, PQXModifiedQuery::NORM); }),
            "null: Attempt to create a modified query as a wrapper around a null query.");
  EXPECT_EQ(failureOf([] { PQXTermQuery(u"title", nullptr, u"en"); }),
            "null: Attempt to convert a null String");
  // Compares the first nine characters, which is exactly the prefix "argument:", and so leaves the
  // rest of the message open.
  EXPECT_EQ(failureOf([] { PQXTermQuery(u"title", u"x", u"zz-unknown"); }).substr(0, 9),
            "argument:");
}

// A composite that held itself (directly or through a clause) would write
// its text without end.
TEST_F(QueryProxyTest, NoCompositeCanContainItselfThroughAClause) {
  auto outer = std::make_shared<PQXBooleanQuery>(PQXBooleanQuery::OR_QUERY);
  auto inner = std::make_shared<PQXBooleanQuery>(PQXBooleanQuery::AND_QUERY);
  outer->AddClause(inner);
  // The negation holds outer, which holds inner. Adding it to inner would close the ring inner,
  // negation, outer, inner, so the check has to look through wrappers and not just at the direct
  // clause.
  auto negated = std::make_shared<PQXNotQuery>(outer);
  const std::string self = "argument: Attempt to add a boolean query as a child of itself.";
  EXPECT_EQ(failureOf([&] { inner->AddClause(outer); }), self);
  EXPECT_EQ(failureOf([&] { inner->AddClause(negated); }), self);
  // The refused calls left inner usable. The new word appears in the text of the negation, two
  // levels up, because the clauses are read when the text is made.
  inner->AddClause(term("budget"));
  EXPECT_EQ(text(negated->GetQueryString()).find("budget") != std::string::npos, true);
}

TEST_F(QueryProxyTest, CompositesKeepTheirClausesAndFailOnceOneIsDisposed) {
  auto andQuery = std::make_shared<PQXBooleanQuery>(PQXBooleanQuery::AND_QUERY);
  auto kept = term("budget");
  auto freed = term("memo");
  andQuery->AddClause(kept);
  andQuery->AddClause(freed);
  // Shares the clause kept with the AND query but has nothing to do with freed, so it should
  // survive what happens to the other two.
  auto modified = std::make_shared<PQXModifiedQuery>(kept, PQXModifiedQuery::SPELLCORRECT);
  const std::string before = text(andQuery->GetQueryString());
  kept.reset();  // dropped, not disposed: the composites still use it
  EXPECT_EQ(text(andQuery->GetQueryString()), before);
  EXPECT_NE(text(modified->GetQueryString()), "");

  freed->Dispose();
  EXPECT_EQ(failureOf([&] { andQuery->GetQueryString(); }), "null: Reference cannot be null.");
  // Wrapping a disposed query is refused on construction, with a different text from the one for a
  // null argument.
  EXPECT_EQ(failureOf([&] { PQXNotQuery{freed}; }), "null: Reference cannot be null.");
  EXPECT_EQ(failureOf([&] { modified->GetQueryString(); }), "no exception");
  // Disposing the composite, even twice, must not release its clauses: modified still needs the
  // one they share.
  andQuery->Dispose();
  andQuery->Dispose();
  EXPECT_EQ(failureOf([&] { modified->GetQueryString(); }), "no exception");
}

TEST_F(QueryProxyTest, SearchBoxSettingsAndTheirChecks) {
  auto query = std::make_shared<PQXFallbackQuery>(u"budget memo", u"body", u"en");
  // The alias t is given twice. The list comes back without the repeat and in sorted order:
  // heading, then t.
  query->SetFieldAliases(u"title", {u"t", u"heading", u"t"});
  const auto aliases = query->GetFieldAliases(u"title");
  ASSERT_EQ(aliases.size(), 2u);
  EXPECT_EQ(text(aliases[0]), "heading");
  EXPECT_EQ(text(aliases[1]), "t");
  EXPECT_EQ(failureOf([&] { query->SetExactMatchAliases({u"a", nullptr}); }),
            "null: Attempt to convert a null String");
  query->SetFallbackStrategy(1);
  EXPECT_EQ(query->GetFallbackStrategy(), 1);

  query->Dispose();
  // A negative spacing is ignored before the native query is touched, so even a disposed query
  // accepts it quietly. The value 3 does reach the native query and fails.
  EXPECT_EQ(failureOf([&] { query->SetDefaultNearSpacing(-1); }), "no exception");
  EXPECT_EQ(failureOf([&] { query->SetDefaultNearSpacing(3); }), "null: Reference cannot be null.");
  EXPECT_EQ(failureOf([&] { query->GetParseMode(); }), "null: Reference cannot be null.");
}

TEST_F(QueryProxyTest, AnalysesBuildTheirTextsAndFailOnceDisposed) {
  PQXRollupAnalysis rollup(std::vector<String>{u"a", u"b"}, 5);
  // Spells out the values that the short constructor fills in, so a changed default shows up as a
  // difference between the two texts.
  PQXRollupAnalysis explicitRollup(std::vector<String>{u"a", u"b"}, 5, false, true, false, u"");
  EXPECT_EQ(text(rollup.GetAnalysisString()), text(explicitRollup.GetAnalysisString()));
  // The full text is compared, including the leading blank and the two blanks after ROLLUP.
  EXPECT_EQ(text(rollup.GetAnalysisString()), " ROLLUP  TOP 5 FIELDS a,b");
  EXPECT_EQ(failureOf([] { PQXRollupAnalysis(std::vector<String>{u"a", nullptr}, 1); }),
            "null: Attempt to convert a null String");

  PQXClusterAnalysis cluster(std::vector<String>{u"a"}, 3);
  cluster.Dispose();
  // This setter raises nothing on a disposed analysis; the loss is reported once the text is asked
  // for.
  EXPECT_EQ(failureOf([&] { cluster.SetBackgroundProb(0.5f); }), "no exception");
  EXPECT_EQ(failureOf([&] { cluster.GetAnalysisString(); }), "null: Reference cannot be null.");
}

}  // namespace
