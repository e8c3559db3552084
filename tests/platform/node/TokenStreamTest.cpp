// Reading the client's token-stream text into positions and forms.
#include "platform/node/TokenStream.h"

#include <gtest/gtest.h>

namespace {

using Forms = std::vector<std::vector<std::string>>;

// The forms of every position, units run together.
Forms positions(const std::vector<node::TokenUnit>& units) {
  // One entry for each position, holding its forms in order. The borders between units are lost on
  // purpose, so a test can state positions without saying how they were grouped.
  Forms all;
  for (const node::TokenUnit& unit : units)
    all.insert(all.end(), unit.forms.begin(), unit.forms.end());
  return all;
}

TEST(TokenStreamTest, TheFormsOfAGroupShareTheirPositions) {
  // In a group, the n-th word of each form shares the n-th position: "Running dogs", "running
  // dogs" and "run_ dog_" give two positions with three forms each. Empty groups give no position,
  // and stray group marks are skipped while their words stay.
  const struct {
    const char* text;
    Forms forms;
  } cases[] = {
      {"\\{ Running \\{ running \\{ run_ \\} \\{ dogs \\{ dog_ \\} \\~ \\? . ",
       {{"Running", "running", "run_"}, {"dogs", "dog_"}, {"."}}},
      {"say \\? &quot; \\~ hi \\~ \\? &quot; ", {{"say"}, {"&quot;"}, {"hi"}, {"&quot;"}}},
      {"\\{ Running dogs \\{ running dogs \\{ run_  dog_  \\} ",
       {{"Running", "running", "run_"}, {"dogs", "dogs", "dog_"}}},
      {"\\{ \\} ", {}},
      {"a \\} b \\{ c", {{"a"}, {"b"}, {"c"}}},
      {"", {}},
  };
  for (const auto& entry : cases)
    EXPECT_EQ(positions(node::readTokenStream(entry.text)), entry.forms) << entry.text;
}

TEST(TokenStreamTest, AUnitKeepsItsOwnTextWithTheMarkersBeforeIt) {
  // Markers before a token belong to that token's unit, and the space after a unit is dropped.
  auto units = node::readTokenStream("\\{ Running \\{ running \\} \\~ \\? . next ");
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0].text, "\\{ Running \\{ running \\}");
  EXPECT_EQ(units[1].text, "\\~ \\? .");
  EXPECT_EQ(units[2].text, "next");
}

TEST(TokenStreamTest, PlainTextLiteralsAndQueryTokens) {
  EXPECT_EQ(
      node::plainText("\\{ Running \\{ running \\{ run_ \\} \\{ dogs \\{ dog_ \\} \\~ \\? . "),
      "Running dogs.");
  // "\\~" joins its neighbours: a and b run together, while c keeps its space.
  EXPECT_EQ(node::plainText("a \\~ b c"), "ab c");
  EXPECT_EQ(node::plainText("\n\\{ car \\} \n"), "car");
  EXPECT_EQ(positions(node::splitLiteral("A&B  x-1")),
            (Forms{{"A"}, {"&"}, {"B"}, {"x"}, {"-"}, {"1"}}));
  EXPECT_EQ(node::queryTokens("A \\~ &amp; \\~ B"), (std::vector<std::string>{"A", "&", "B"}));
  // Entities are decoded once: "&amp;amp;" becomes "&amp;" and not "&".
  EXPECT_EQ(node::decodeEntities("&lt;&amp;amp;&quot;&gt;"), "<&amp;\"&gt;");
}

}  // namespace
