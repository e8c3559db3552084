/*
 * Checks how matched words are highlighted, from a bare function up to whole documents.
 * highlightTokenText turns a text of tokens and backslash markers into readable text with tags
 * around the matching runs. A CQXKWIC does this for a field's context with its own tokens and tags
 * and also escapes markup, and a CQXKWICSet gathers several of them and applies the tokens found
 * for a field to that field of a document.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/core/CQXDoc.h"
#include "capi/core/response/CQXKWICSet.h"

namespace {

using BRSearchUtil::String;

// The phrase flag is what the call must report: true when two highlighted runs follow each other
// with no other word between them.
struct HighlightCase {
  const char* text;
  std::vector<String> terms;
  const char* expected;
  bool phrase;
};

// Words are separated by blanks, and the markers are tokens of their own. \? marks the next token
// as punctuation, \~ joins its neighbours without a blank, and a group shows its first variant
// while the later one just serves for matching: ran highlights run. Runs of blanks shrink to one,
// and those at the ends vanish.
TEST(HighlightTest, WritesReadableTextWithTaggedRuns) {
  const HighlightCase cases[] = {
      HighlightCase{"foo bar", {"bar"}, "foo [bar]", false},
      HighlightCase{"a b", {"a", "b"}, "[a] [b]", true},
      HighlightCase{"a x b", {"a", "b"}, "[a] x [b]", false},
      // marked punctuation does not break the phrase
      HighlightCase{"a \\? , b", {"a", "b"}, "[a] , [b]", true},
      // a group is one run, matched by its hidden variant
      HighlightCase{"\\{ run \\{ ran \\}", {"ran"}, "[run]", false},
      HighlightCase{"\\{ run \\{ ran \\} next", {"next"}, "run [next]", false},
      HighlightCase{"a \\~ b", {}, "ab", false}, HighlightCase{"a \\~ b", {"b"}, "a[b]", false},
      HighlightCase{"", {"a"}, "", false},
      HighlightCase{"   lead  trail   ", {}, "lead trail", false},
      // a group left open is still written, once
      HighlightCase{"x \\{ y \\{ z", {"z"}, "x [y]", false},
      // other backslash tokens are words
      HighlightCase{"\\x \\{{", {"\\x"}, "[\\x] \\{{", false}};
  for (const HighlightCase& c : cases) {
    String out;
    bool phrase = false;
    highlightTokenText(c.text, c.terms, "[", "]", out, &phrase);
    EXPECT_EQ(std::string(out), c.expected) << c.text;
    EXPECT_EQ(phrase, c.phrase) << c.text;
  }
}

// Context pieces are joined as they are, so the second one brings its own blank. Escaping touches
// &, < and the double quote but leaves > alone.
TEST(KWICTest, ContextIsEscapedAndHighlightedWithItsOwnTokensAndTags) {
  CQXKWIC kwic;
  kwic.setField("body");
  kwic.appendContext("AT&T say \"hi\" & <go>");
  kwic.appendContext(" hi");
  // the tokens as the reply gives them, unescaped
  kwic.addToken("AT&T");
  // The quotes are part of this token, which is why hi is added separately for the bare word at
  // the end of the context.
  kwic.addToken("\"hi\"");
  kwic.addToken("hi");
  EXPECT_EQ(std::string(kwic.getContext()), "AT&amp;T say &quot;hi&quot; &amp; &lt;go> hi");
  // The tags go into the result unescaped, while the text around them is escaped.
  kwic.setHighlightTags("<b>", "</b>");
  bool phrase = false;
  EXPECT_EQ(std::string(kwic.getContextWindow(phrase)),
            "<b>AT&amp;T</b> say <b>&quot;hi&quot;</b> &amp; &lt;go> <b>hi</b>");
  EXPECT_FALSE(phrase);
  // Highlights a text from outside the KWIC with the same tokens and tags. Two hits on the same
  // token side by side already make a phrase.
  EXPECT_EQ(std::string(kwic.highlightText("hi hi", phrase)), "<b>hi</b> <b>hi</b>");
  EXPECT_TRUE(phrase);
  phrase = true;  // never cleared
  kwic.getContextWindow(phrase);
  EXPECT_TRUE(phrase);
  EXPECT_EQ(kwic.getTokens().size(), 3u);
  EXPECT_EQ(std::string(kwic.getField()), "body");
}

// Returns a unique_ptr because the set takes over ownership in addKWIC().
std::unique_ptr<CQXKWIC> makeKWIC(const char* field, const std::vector<const char*>& tokens) {
  auto kwic = std::make_unique<CQXKWIC>();
  kwic->setField(field);
  for (const char* token : tokens) kwic->addToken(token);
  return kwic;
}

TEST(KWICSetTest, FindsByFieldAndTokenAndHighlightsADocumentsReplyField) {
  CQXKWICSet set;
  set.addKWIC(makeKWIC("title", {"b", "a"}));
  set.addKWIC(makeKWIC("body", {"a", "a"}));
  set.addKWIC(makeKWIC("title", {"c"}));

  EXPECT_EQ(set.getKWICsForField("title").size(), 2u);
  // Field names are compared with case, and a field without a match gives an empty list.
  EXPECT_EQ(set.getKWICsForField("Title").size(), 0u);
  const auto withA = set.getKWICsForToken("a");
  ASSERT_EQ(withA.size(), 2u);  // each KWIC once, in list order
  EXPECT_EQ(std::string(withA[1]->getField()), "body");
  EXPECT_EQ(set.getMatchingFields(), (std::set<String>{"body", "title"}));
  EXPECT_EQ(set.getMatchingTokens(), (std::set<String>{"a", "b", "c"}));
  EXPECT_EQ(set.getKWICs().size(), 3u);

  // Added after the checks above, whose counts rest on three KWICs.
  set.addKWIC(makeKWIC("maker", {"AT&T", "<i>"}));
  CQXDoc doc;
  doc.addResponseField("title", 0, "a \"b\" c & d");
  doc.addResponseField("other", 0, "a b");
  doc.addResponseField("maker", 0, "AT&T <i> inc");
  doc.setFloatNumericField("rank", 2.5f);
  doc.setInt32MMapNumericField("count", 7);
  // Tokens of both title KWICs are used, a from the first and c from the last. The token b does
  // not match, since the word in the text includes its quotes.
  EXPECT_EQ(std::string(set.highlightFieldInDoc(doc, "title", "[", "]")),
            "[a] &quot;b&quot; [c] &amp; d");
  EXPECT_EQ(std::string(set.highlightFieldInDoc(doc, "maker", "[", "]")),
            "[AT&amp;T] [&lt;i>] inc");
  // a field without KWICs comes back as plain text
  EXPECT_EQ(std::string(set.highlightFieldInDoc(doc, "other", "[", "]")), "a b");
  // a missing field and a number field have no text
  for (const char* name : {"missing", "rank", "count"}) {
    EXPECT_EQ(std::string(set.highlightFieldInDoc(doc, name, "[", "]")), "") << name;
  }
}

// Here the title exists as indexed tokens, not as reply text. Unlike a missing or a number field,
// which gives no text, this raises the document's exception out of the set.
TEST(KWICSetTest, HighlightingAFieldThatIsNotReplyTextPassesTheDocumentsFailureOn) {
  CQXKWICSet set;
  set.addKWIC(makeKWIC("title", {"a"}));
  CQXDoc doc;
  doc.addTokens("title", "a b", "en");
  EXPECT_THROW(set.highlightFieldInDoc(doc, "title", "[", "]"), EQXDocFormatException);
}

}  // namespace
