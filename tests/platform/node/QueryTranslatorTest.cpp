// The query language as the client writes it, read into Xapian queries.
#include "platform/node/QueryTranslator.h"

#include <gtest/gtest.h>

#include "platform/node/NodeError.h"
#include "tests/support/TempDir.h"

namespace {

// Compares translated queries by the description Xapian gives of them, so a change in operator,
// window or weight shows up as a changed text. The folder is declared before the database because
// the database opens inside it.
class QueryTranslatorTest : public ::testing::Test {
 protected:
  QueryTranslatorTest() : db(dir.file("db"), Xapian::DB_CREATE_OR_OPEN) {
    Xapian::Document doc;
    // Wildcards expand against the terms in the index, so these three are all that "dog*", "*a*"
    // or "x*" can become.
    for (const char* term : {"body:dog", "body:dogs", "body:cat"}) doc.add_term(term);
    db.add_document(doc);
    db.commit();
  }

  node::QueryPlan plan(const std::string& command) {
    // A new translator for each command, so nothing read from one command can carry over to the
    // next.
    return node::QueryTranslator(db).translateCommand(command);
  }

  testsupport::TempDir dir;
  Xapian::WritableDatabase db;
};

TEST_F(QueryTranslatorTest, ReadsTheQueryTextOfEveryQueryKind) {
  // Fields join words with ":" and whole values with "=", so "title=New York" is a single term.
  // Xapian's window counts the words themselves, so "near 5" becomes NEAR 6 and "order near 1"
  // becomes PHRASE 2. "and" binds tighter than "or". Nested weights multiply, as in 0.5 * 1.5.
  // "*a*" fits only cat, so no SYNONYM is needed, and a range over a field no document has gives
  // the empty query.
  const struct {
    const char* text;
    const char* query;
  } cases[] = {
      {"body:dog", "Query(body:dog)"},
      {"body:\"new york\"", "Query((body:new PHRASE 2 body:york))"},
      {"body:\"A \\~ &amp; \\~ B\"", "Query((body:A PHRASE 3 body:& PHRASE 3 body:B))"},
      {"body:\"\"", "Query()"},
      {"ENTIRE title:\"New York\"", "Query(title=New York)"},
      {"EXACT input:car", "Query(input=car)"},
      {"(body:a)[2]", "Query(2 * body:a)"},
      {"((body:a) AND (body:b))[1.5] METRIC tfidf ALL [0.5]",
       "Query(0.5 * 1.5 * (body:a AND body:b))"},
      {"(body:a)[1E-005]", "Query(1.0000000000000000818e-05 * body:a)"},
      {"(body:a) OR (body:b) OR null", "Query((body:a OR body:b))"},
      {"(body:a) AND NOT (body:b)", "Query((body:a AND_NOT body:b))"},
      {"(body:a) BONUS (body:b)", "Query((body:a AND_MAYBE body:b))"},
      {"body:a and not (body:b) and bonus (body:c or body:d)",
       "Query(((body:a AND_NOT body:b) AND_MAYBE (body:c OR body:d)))"},
      {"body:a or body:b and body:c", "Query((body:a OR (body:b AND body:c)))"},
      {"body:a near 5 body:b", "Query((body:a NEAR 6 body:b))"},
      {"body:a order near 1 body:b", "Query((body:a PHRASE 2 body:b))"},
      {" NOT (body:a )", "Query((<alldocuments> AND_NOT body:a))"},
      {"not null", "Query(<alldocuments>)"},
      {"body:dog*", "Query((body:dog SYNONYM body:dogs))"},
      {"body:*a*", "Query(body:cat)"},
      {"body:x*", "Query()"},
      {"RANGE width[1,5]", "Query()"},
      {" ( FIELDALIAS all,[2]title,[1]body ) all:x", "Query((2 * title:x OR 1 * body:x))"},
      {"COLLECTION mappings @type:alias AND EXACT input:\"car\"",
       "Query((@type:alias AND input=car))"},
  };
  for (const auto& entry : cases)
    EXPECT_EQ(plan(entry.text).query.get_description(), entry.query) << entry.text;
}

TEST_F(QueryTranslatorTest, ReadsTagsScoringAndTheCommandTail) {
  node::QueryPlan tagged = plan("(body:a) TAG t0 OR (body:b) TAG t1");
  // Each tag keeps the query of its own branch, which is how a result can later be marked with the
  // branches it matches.
  ASSERT_EQ(tagged.tags.size(), 2u);
  EXPECT_EQ(tagged.tags[1].tag, "t1");
  EXPECT_EQ(tagged.tags[1].query.get_description(), "Query(body:b)");

  node::QueryPlan ranked = plan("body:x RANK size DEFAULT -1 [1] TIMES RANK size [2]");
  // The first RANK sets a default score of -1 and a weight of 1; the second, joined by TIMES, is
  // to be multiplied and has weight 2.
  ASSERT_EQ(ranked.ranks.size(), 2u);
  EXPECT_EQ(ranked.ranks[0].defaultScore, -1.0);
  EXPECT_TRUE(ranked.ranks[1].multiplied);
  EXPECT_EQ(ranked.ranks[1].weight, 2.0);

  // The whole tail in one command, with uneven spaces and a log element at the end, which must not
  // disturb the parts before it.
  node::QueryPlan full = plan(
      "body:x timeout 30 RESULTS 10 LEXRANK title:\"en US\" 3  ASCENDING PRINT  FIELDS a,b TERMS 4 "
      "results[5-10] KWIC 7"
      " <log><userQuery>x</userQuery></log>");
  EXPECT_EQ(full.timeoutSeconds, 30u);
  EXPECT_EQ(full.resultsLimit, 10);
  EXPECT_EQ(full.sortField, "title");
  EXPECT_EQ(full.sortTokens, 3);
  EXPECT_TRUE(full.sortAscending);
  EXPECT_EQ(full.print.fields, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(full.print.termsPerField, 4);
  EXPECT_EQ(full.print.lower, 5);
  EXPECT_EQ(full.print.upper, 10);
  EXPECT_EQ(full.print.kwicWindow, 7);

  // -1 stands for a bound that was not given: "results[10]" has no lower one, "results[0-]" no
  // upper one.
  EXPECT_EQ(plan("body:x PRINT  results[10]").print.lower, -1);
  EXPECT_EQ(plan("body:x PRINT FIELDS * results[0-]").print.upper, -1);
  EXPECT_TRUE(plan("body:x PRINT FIELDS *").print.allFields);
  EXPECT_TRUE(plan("COLLECTION mappings @type:alias PRINT FIELDS *").mappings);
}

TEST_F(QueryTranslatorTest, RefusesWhatItCannotRead) {
  // Covers an empty command, a tail without a query, open or surplus brackets and quotes,
  // operators without a right side, a negative weight, and names the translator does not know.
  const char* refused[] = {"",
                           "  timeout 3",
                           "body",
                           "body:\"open",
                           "(body:a",
                           "body:a)",
                           "body:a near",
                           "RANGE size[1",
                           "RANGE size 1",
                           "(body:a)[-1]",
                           "body:a METRIC fast [1]",
                           "body:a TIMES",
                           "body:a PRINT results[x]",
                           "COLLECTION others body:a"};
  for (const char* text : refused) EXPECT_THROW(plan(text), node::NodeError) << text;
  std::string deep;
  // Nesting needs no parentheses: 200 "not" in a row go just as deep and must be refused the same
  // way.
  for (int i = 0; i < 200; ++i) deep += "not ";
  EXPECT_THROW(plan(deep + "body:a"), node::NodeError);
}

}  // namespace
