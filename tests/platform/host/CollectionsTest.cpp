/*
 * Pins down how the host collections behave at their edges: enumerators before the first and past
 * the last element, null strings as elements and keys, lookups that miss, and string builder
 * lengths. The enumerators are driven by hand and through range-for, both over the framework's
 * wrapper and over a runtime enumerator that counts its steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/IEnumerator.h"
#include "platform/host/InvalidOperationException.h"
#include "platform/host/XPArrayList.h"
#include "platform/host/XPEnumerator.h"
#include "platform/host/XPHashtable.h"
#include "platform/host/XPStringBuilder.h"

namespace com::brindle::bedrock::util {
namespace {

// A runtime enumerator over 1..count that records its calls.
class CountingEnumerator : public IEnumerator<int> {
 public:
  explicit CountingEnumerator(int count) : count_(count) {}
  int Current() override { return at_; }
  bool MoveNext() override {
    // Counts the failing call at the end too, so three elements cost four moves.
    ++moves;
    if (at_ >= count_) return false;
    ++at_;
    return true;
  }
  // Throws, so a loop that tried to rewind the enumerator first would fail the test.
  void Reset() override { throw XPUnsupportedOperationException("Reset currently not offered."); }
  int moves = 0;

 private:
  int count_;
  int at_ = 0;
};

// Uses the enumerator up; a second call on the same one would give nothing.
std::vector<FrameworkString> collect(const std::shared_ptr<IXPEnumerator<FrameworkString>>& e) {
  std::vector<FrameworkString> out;
  for (const FrameworkString& s : e) out.push_back(s);
  return out;
}

TEST(CollectionsTest, EnumeratorOverAVectorGuardsItsEnds) {
  XPEnumerator<FrameworkString> e(std::vector<FrameworkString>{u"a", u"b"});
  EXPECT_THROW(e.GetCurrent(), InvalidOperationException);  // before the first
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.GetCurrent(), FrameworkString(u"a"));
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.GetCurrent(), FrameworkString(u"b"));
  EXPECT_FALSE(e.MoveNext());
  EXPECT_FALSE(e.MoveNext());  // stays at the end
  // Caught by hand because the text matters too; FAIL stops the test if nothing is thrown.
  try {
    e.GetCurrent();
    FAIL();
  } catch (const InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "Attempt to get current from an Enumerator at an invalid position.");
  }
  XPEnumerator<int> empty(std::vector<int>{});
  EXPECT_FALSE(empty.MoveNext());
  EXPECT_THROW(empty.GetCurrent(), InvalidOperationException);
}

TEST(CollectionsTest, EnumeratorsWorkInARangeFor) {
  // Over the framework's enumerator, wrapping a runtime one: each element once.
  auto counting = std::make_shared<CountingEnumerator>(3);
  std::shared_ptr<IXPEnumerator<int>> wrapped = std::make_shared<XPEnumerator<int>>(counting);
  std::vector<int> seen;
  for (int n : wrapped) seen.push_back(n);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // Three moves that give an element and one that reports the end. An extra move per element would
  // show here.
  EXPECT_EQ(counting->moves, 4);
  // The wrapper keeps its position at the end, so a second loop gets no element.
  for (int n : *wrapped) ADD_FAILURE() << "used up, yet gave " << n;

  // Over a runtime enumerator directly, and over an empty one.
  std::shared_ptr<IEnumerator<int>> runtime = std::make_shared<CountingEnumerator>(2);
  seen.clear();
  for (int n : runtime) seen.push_back(n);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  CountingEnumerator empty(0);
  for (int n : empty) ADD_FAILURE() << n;

  // A null enumerator is a null reference, not an empty range.
  std::shared_ptr<IXPEnumerator<int>> none;
  // The void cast only marks n as used; the exception comes before the body runs.
  EXPECT_THROW(for (int n : none)(void) n, XPNullPointerException);
  EXPECT_THROW(XPEnumerator<int>(std::shared_ptr<IEnumerator<int>>()), XPNullPointerException);
}

TEST(CollectionsTest, ArrayListKeepsOrderAndEnumeratesASnapshot) {
  XPArrayList<FrameworkString> list;
  list.Add(u"one");
  list.Add(nullptr);
  list.Add(u"three");
  // Taken while the list holds three elements; the fourth, added below, must not show up in it.
  const auto snapshot = list.GetEnumerator();
  list.Add(u"four");  // after the enumerator was taken
  EXPECT_EQ(collect(snapshot), (std::vector<FrameworkString>{u"one", nullptr, u"three"}));
  EXPECT_EQ(list.Size(), 4u);
  EXPECT_EQ(list.Get(3), FrameworkString(u"four"));
  // Index 4 equals the size, the first one out of range.
  EXPECT_THROW(list.Get(4), XPIllegalArgumentException);
  list.Clear();
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_TRUE(collect(list.GetEnumerator()).empty());
}

TEST(CollectionsTest, HashtableStoresReplacesAndMisses) {
  XPHashtable<FrameworkString, std::shared_ptr<int>> table;
  // A miss gives the default value of the value type: a null pointer here, 0 for the int table
  // below.
  EXPECT_EQ(table.GetElement(u"missing"), nullptr);
  table.PutElement(u"k", std::make_shared<int>(1));
  table.PutElement(FrameworkString("k"), std::make_shared<int>(2));  // equal key: replaced
  table.PutElement(nullptr, std::make_shared<int>(3));               // null is a key of its own
  EXPECT_EQ(table.Size(), 2u);
  EXPECT_EQ(*table.GetElement(u"k"), 2);
  EXPECT_EQ(*table.GetElement(nullptr), 3);
  // The empty string is not the null key, which holds 3.
  EXPECT_EQ(table.GetElement(u""), nullptr);
  int sum = 0;
  // Adds up 2 and 3; a replaced value left behind would make it 6. The order of the elements is
  // not checked.
  for (const auto& value : table.GetElements()) sum += *value;
  EXPECT_EQ(sum, 5);

  // Object references are keyed by identity.
  XPHashtable<std::shared_ptr<int>, int> byObject;
  const auto a = std::make_shared<int>(7);
  byObject.PutElement(a, 1);
  EXPECT_EQ(byObject.GetElement(a), 1);
  // Another object with the same 7 is a different key.
  EXPECT_EQ(byObject.GetElement(std::make_shared<int>(7)), 0);
}

TEST(CollectionsTest, StringBuilderSetLengthCutsAndPads) {
  XPStringBuilder builder(u"old text");
  builder.SetLength(0);
  // Appending null adds nothing, and the two UTF-8 bytes become one unit, so the text has four
  // units.
  builder.Append(u"new").Append(nullptr).Append("\xC3\xA9");
  EXPECT_EQ(builder.ToString(), FrameworkString(u"new\u00E9"));
  builder.SetLength(2);
  EXPECT_EQ(builder.ToString(), FrameworkString(u"ne"));
  builder.SetLength(3);
  // The padding is a zero unit, so the expected string needs its length given.
  EXPECT_EQ(builder.ToString().Utf16(), std::u16string(u"ne\0", 3));
  EXPECT_THROW(builder.SetLength(-1), XPIllegalArgumentException);
}

}  // namespace
}  // namespace com::brindle::bedrock::util
