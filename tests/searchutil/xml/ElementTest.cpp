/*
 * Checks how an XMLElement tree is built, flagged, copied and written as indented text. Each
 * element and text child carries flag bits, and write() puts out those that share a bit with the
 * mask, one space of indentation per level. The tests build small trees, change flags or copies,
 * and compare the whole output through written().
 */
#include "searchutil/xml/Element.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using BRSearchUtil::String;

namespace {

std::string written(const Element& element, unsigned char mask, unsigned int level = 0) {
  String out;
  element.write(out, mask, level);
  // The length is passed so that a zero byte would not cut the text short.
  return std::string(out, out.getLength());
}

TEST(ElementTest, WritesTheLayoutOfEachShape) {
  const struct {
    const char* what;
    std::function<void(XMLElement&)> build;
    unsigned char mask;
    unsigned int level;
    const char* expected;
  } cases[] = {
      {"no children", [](XMLElement&) {}, 1, 2, "  <a/>\n"},
      {"one text child on one line",
       [](XMLElement& a) {
         a.setAttribute("b", "1");
         a.addText("x", 0);
       },
       1, 0, "<a b=\"1\">x</a>\n"},
      {"text children one level deeper, one a line",
       [](XMLElement& a) {
         a.addText("x", 0);
         a.addText("y", 0);
       },
       1, 1, " <a>\n  x\n  y\n </a>\n"},
      {"attributes in byte order, written as they are",
       [](XMLElement& a) {
         // Upper case sorts before lower case, so B comes first. Setting b again replaces its
         // value instead of adding a second attribute.
         a.setAttribute("b", "2");
         a.setAttribute("a", "<&>");
         a.setAttribute("B", "0");
         a.setAttribute("b", "3");
       },
       1, 0, "<a B=\"0\" a=\"<&>\" b=\"3\"/>\n"},
      {"mixed children",
       [](XMLElement& a) {
         a.addText("t", 0);
         a.addElement("c")->addText("u", 0);
         a.addElement("d");
       },
       1, 0, "<a>\n t\n <c>u</c>\n <d/>\n</a>\n"},
      {"unmatched element leaves its children at its own level",
       [](XMLElement& a) {
         a.addText("hidden", 0);
         XMLElement* c = a.addElement("c");
         // Has to come before addText: a text given no flags takes the element's at that moment,
         // so "shown" gets 2. "hidden" and d take 1 from a and are left out under mask 2.
         c->setFlagsRecursive(2);
         c->addText("shown", 0);
         a.addElement("d");
       },
       2, 3, "   <c>shown</c>\n"},
      {"unmatched text children are left out",
       [](XMLElement& a) {
         // The text that is left out still counts for the layout: with two children, y gets a line
         // of its own although nothing else is written.
         a.addText("x", 2);
         a.addText("y", 0);
       },
       1, 0, "<a>\n y\n</a>\n"},
      {"an unmatched single text child leaves the tags", [](XMLElement& a) { a.addText("x", 2); },
       1, 0, "<a></a>\n"},
      {"text is trimmed and takes the element's flags",
       [](XMLElement& a) { a.addText("  y  ", 0); }, 1, 0, "<a>y</a>\n"},
      {"newText is filled by the caller",
       [](XMLElement& a) {
         // The reference must stay valid while a sibling is added. Text filled in this way is not
         // trimmed: one space of indentation and the one in " raw " make two.
         String& text = a.newText(0);
         a.addElement("c");
         text += " raw ";
       },
       1, 0, "<a>\n  raw \n <c/>\n</a>\n"},
  };
  for (const auto& c : cases) {
    XMLElement a("a", 1);
    c.build(a);
    EXPECT_EQ(written(a, c.mask, c.level), c.expected) << c.what;
  }
}

TEST(ElementTest, ErrorElementsAlwaysCarryTheErrorFlag) {
  // Flags 0 match no mask, so the root's tags are never written and the error element appears at
  // level 0.
  XMLElement root("report", 0);
  XMLElement* error = root.addElement("error");
  error->addText("disk full", 0);
  // The name alone brings the flag, whether the element is built directly or added to a parent.
  EXPECT_EQ(XMLElement("error", 0).getFlags(), XMLElement::ERROR_FLAG);
  EXPECT_EQ(error->getFlags(), XMLElement::ERROR_FLAG);
  EXPECT_EQ(written(root, XMLElement::ERROR_FLAG), "<error>disk full</error>\n");
  EXPECT_EQ(written(root, 1), "");
}

TEST(ElementTest, TextTakesTheElementsFlagsOnlyWhenGivenNone) {
  XMLElement a("a", 1);
  a.addText("  y  ", 0);
  a.addText("z", 2);
  EXPECT_EQ(written(a, 1), "<a>\n y\n</a>\n");
  // Mask 3 shares a bit with both texts, flag 1 of y and flag 2 of z.
  EXPECT_EQ(written(a, 3), "<a>\n y\n z\n</a>\n");
}

TEST(ElementTest, GetOrAddElementFindsTheChildAddedLast) {
  XMLElement a("a", 1);
  XMLElement* first = a.addElement("c");
  XMLElement* second = a.addElement("c");
  EXPECT_NE(first, second);
  // Adding always makes a new child, even under a name already in use; the lookup by name then
  // answers the newer one.
  EXPECT_EQ(a.getOrAddElement("c"), second);
  XMLElement* added = a.getOrAddElement("d");
  EXPECT_EQ(a.getOrAddElement("d"), added);
  EXPECT_EQ(written(a, 1), "<a>\n <c/>\n <c/>\n <d/>\n</a>\n");
}

TEST(ElementTest, FlagChangesReachDescendantElementsButNotText) {
  XMLElement a("a", 1);
  XMLElement* b = a.addElement("b");
  b->addText("t", 0);
  XMLElement* c = b->addElement("c");

  // 1 | 6 gives 7 on each element, and clearing the bits of 3 then leaves 4.
  a.orFlagsRecursive(6);
  EXPECT_EQ(a.getFlags(), 7);
  EXPECT_EQ(c->getFlags(), 7);
  a.clearFlagsRecursive(3);
  EXPECT_EQ(b->getFlags(), 4);
  EXPECT_EQ(c->getFlags(), 4);
  // The text child kept flag 1, so a mask of 4 writes the tags without it.
  EXPECT_EQ(written(a, 4), "<a>\n <b>\n  <c/>\n </b>\n</a>\n");
  // Replaces the flags instead of merging them, so the elements match mask 1 again, together with
  // the text that kept it.
  a.setFlagsRecursive(1);
  EXPECT_EQ(written(a, 1), "<a>\n <b>\n  t\n  <c/>\n </b>\n</a>\n");
}

TEST(ElementTest, CopiesAreDeepAndIndependent) {
  XMLElement original("a", 1);
  original.setAttribute("k", "v");
  original.addText("t", 0);
  original.addElement("c")->addText("u", 0);
  const std::string before = written(original, 1);

  XMLElement copy(original);
  XMLElement assigned("z", 2);
  // Content that the assignment has to replace, along with name and flags.
  assigned.addElement("old");
  assigned = original;
  // Changes made after copying, in a child and in the root, which neither copy may show.
  original.getOrAddElement("c")->setAttribute("changed", "1");
  original.setAttribute("k", "w");

  EXPECT_EQ(written(copy, 1), before);
  EXPECT_EQ(written(assigned, 1), before);
  // The copy's index points at its own children.
  copy.getOrAddElement("c")->addElement("mine");
  EXPECT_EQ(written(copy, 1), "<a k=\"v\">\n t\n <c>\n  u\n  <mine/>\n </c>\n</a>\n");
  EXPECT_EQ(written(assigned, 1), before);

  XMLElement target("target", 1);
  target.addCopy(assigned);
  // The copy is written one level deeper than before, since indentation is worked out while
  // writing and not stored.
  EXPECT_EQ(written(target, 1), "<target>\n <a k=\"v\">\n  t\n  <c>u</c>\n </a>\n</target>\n");
}

TEST(ElementTest, AssigningFromItselfOrADescendantIsSafe) {
  XMLElement a("a", 1);
  a.addElement("b")->addElement("c")->addText("deep", 0);
  const std::string before = written(a, 1);
  XMLElement& self = a;
  a = self;
  EXPECT_EQ(written(a, 1), before);

  // The source belongs to the tree being replaced, so the assignment must take its content before
  // the old children are destroyed.
  a = *a.getOrAddElement("b");
  EXPECT_EQ(written(a, 1), "<b>\n <c>deep</c>\n</b>\n");

  a.clear();
  // clear() drops the children but keeps the name, and the flags as well, since mask 1 still
  // matches.
  EXPECT_EQ(written(a, 1), "<b/>\n");
  EXPECT_EQ(a.getName(), "b");
}

TEST(ElementTest, IndentAppendsSpaces) {
  String out("x");
  indent(out, 3);
  indent(out, 0);
  EXPECT_EQ(std::string(out), "x   ");
}

}  // namespace
