/*
 * Pins down the ground rules that the proxies share: who owns a native object, how native
 * exceptions turn into framework ones, and how arguments and strings are checked and converted.
 * Two small proxies around an instance-counting object stand in for real owners and views, so
 * deletion shows up as a number. Each proxy call runs inside PQXGuarded, and access through a
 * released peer surfaces there as XPNullPointerException. The counters are declared ahead of the
 * proxies that use them, because the native object's destructor still writes to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "capi/base/EQXAPIException.h"
#include "platform/host/DelveException.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"
#include "proxies/PQXStringConversion.h"

namespace {

namespace basalt = com::brindle::basalt::exceptions;
namespace bedrock = com::brindle::bedrock::util;

// A native object that counts its live instances, so that tests see when
// and how often it is deleted.
struct Counted {
  // Keeps a reference to the caller's counter, not a copy, so the counter has to outlive the
  // object. One live instance reads 1, and a second deletion would show as -1.
  explicit Counted(int& live) : live(live) { ++live; }
  virtual ~Counted() { --live; }
  int& live;
  int value = 7;
};

// A small owner with a view into its native object, shaped like the real
// proxies: the view keeps the owner's native object alive.
class OwnerProxy : public PQXProxy {
 public:
  explicit OwnerProxy(int& live) : peer(PQXPeer<Counted>::Own(std::make_unique<Counted>(live))) {}
  // The peer is dereferenced inside the guarded call. After a release the access throws
  // XPNullPointerException, which the guard passes on unchanged.
  int Value() {
    return PQXGuarded([&] { return peer->value; });
  }
  PQXPeer<Counted> peer;

 protected:
  // Releasing the peer is all the clean-up this proxy needs, since the peer owns the native
  // object.
  void Free() override { peer.Free(); }
};

class ViewProxy : public PQXProxy {
 public:
  // Pairs the native address with the owner's lifeline. Another view's peer serves just as well as
  // an owner's, so a view of a view hangs on the same lifeline and is cut off with it.
  explicit ViewProxy(const PQXPeer<Counted>& owner)
      : peer(PQXPeer<Counted>::View(&*owner.Get(), owner.Lifeline())) {}
  int Value() {
    return PQXGuarded([&] { return peer->value; });
  }
  PQXPeer<Counted> peer;

 protected:
  void Free() override { peer.Free(); }
};

// Checks the text as well as the type. An exception of another type is not caught here and reaches
// GoogleTest, which fails the test.
void expectNullPointer(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const bedrock::XPNullPointerException& e) {
    EXPECT_STREQ("Reference cannot be null.", e.what());
  }
}

TEST(ProxyOwnership, DisposeDeletesOnceAndCutsOffViewsAndDependents) {
  int live = 0;
  auto owner = std::make_shared<OwnerProxy>(live);
  auto view = std::make_shared<ViewProxy>(owner->peer);
  auto viewOfView = std::make_shared<ViewProxy>(view->peer);
  // The dependent gets a counter of its own, so that being cut off can be told apart from being
  // deleted.
  int otherLive = 0;
  auto dependent = std::make_shared<OwnerProxy>(otherLive);
  dependent->peer.DependOn(owner->peer);
  EXPECT_EQ(7, viewOfView->Value());
  EXPECT_EQ(7, dependent->Value());

  owner->Dispose();
  EXPECT_EQ(0, live);
  // Repeating Dispose must change nothing: a second deletion would take the counter from 0 to -1.
  owner->Dispose();
  EXPECT_EQ(0, live);
  EXPECT_EQ(nullptr, owner->peer.GetPeer());
  expectNullPointer([&] { owner->Value(); });
  expectNullPointer([&] { view->Value(); });
  expectNullPointer([&] { viewOfView->Value(); });
  // The dependent's own object still exists, yet it is unusable because something it depends on
  // was disposed.
  expectNullPointer([&] { dependent->Value(); });
  EXPECT_EQ(1, otherLive);  // a dependent's own object stays until it goes
  dependent.reset();
  EXPECT_EQ(0, otherLive);
}

TEST(ProxyOwnership, ViewKeepsNativeObjectAliveAfterOwnerIsDropped) {
  int live = 0;
  std::shared_ptr<ViewProxy> first;
  std::shared_ptr<ViewProxy> second;
  {
    // The owner goes out of scope without Dispose, which leaves the two views as the holders of
    // the native object. The counter therefore still reads 1 after the block.
    auto owner = std::make_shared<OwnerProxy>(live);
    first = std::make_shared<ViewProxy>(owner->peer);
    second = std::make_shared<ViewProxy>(owner->peer);
  }
  EXPECT_EQ(1, live);
  EXPECT_EQ(7, first->Value());
  first->Dispose();  // a view's release cuts off that view alone
  expectNullPointer([&] { first->Value(); });
  EXPECT_EQ(7, second->Value());
  second.reset();  // the disposed view holds nothing any more
  EXPECT_EQ(0, live);
}

TEST(ProxyOwnership, FreeingAnOwnerDropsWhatItDependedOn) {
  int clauseLive = 0;
  int compositeLive = 0;
  auto composite = std::make_shared<OwnerProxy>(compositeLive);
  {
    auto clause = std::make_shared<OwnerProxy>(clauseLive);
    // From here the composite shares in keeping the clause's native object, so dropping the clause
    // proxy at the end of the block does not delete it.
    composite->peer.DependOn(clause->peer);
    EXPECT_TRUE(composite->peer.Lifeline()->DependsOn(*clause->peer.Lifeline()));
  }
  EXPECT_EQ(1, clauseLive);  // kept by the composite
  // Gives up the composite's own object and its hold on the clause. That hold was the last one, so
  // both counters fall from 1 to 0.
  composite->Dispose();
  EXPECT_EQ(0, clauseLive);
  EXPECT_EQ(0, compositeLive);
}

TEST(ProxyOwnership, EmptyPeerIsNullAndThrowsTheGivenMessage) {
  // A default-constructed peer has no native object: GetPeer reports that as a null pointer, while
  // Get throws with the text passed to it.
  PQXPeer<Counted> empty;
  EXPECT_EQ(nullptr, empty.GetPeer());
  try {
    empty.Get("Peer cannot be null.");
    FAIL();
  } catch (const bedrock::XPNullPointerException& e) {
    EXPECT_STREQ("Peer cannot be null.", e.what());
  }
}

// One row per entry of the translation, in the table's order, plus the
// classes that must fall to a broader entry.
struct Translation {
  std::function<void()> raise;
  // A reference is enough here, because type_info objects live until the program ends.
  const std::type_info& expected;
};

// Makes a callable that throws E with a fixed text, so one loop can check for all rows that the
// message survives the translation.
template <class E>
std::function<void()> raising() {
  return [] { throw E("native text"); };
}

TEST(ExceptionTranslation, EachNativeClassBecomesItsFrameworkClass) {
  // The checkpoint and no-such-element rows end at the same class as the base exception, which
  // shows the fall to the broader entry. In the last two rows a framework exception is thrown
  // inside the guard and must come out with its type unchanged.
  const Translation table[] = {
      {raising<EQXConnectException>(), typeid(basalt::DelveConnectException)},
      {raising<EQXRequestRejectedException>(), typeid(basalt::DelveRequestRejectedException)},
      {raising<EQXRequestException>(), typeid(basalt::DelveRequestException)},
      {raising<EQXTokenizerException>(), typeid(basalt::DelveTokenizerException)},
      {raising<EQXTextExtractionException>(), typeid(basalt::DelveTokenizerException)},
      {raising<EQXIOException>(), typeid(basalt::DelveIOException)},
      {raising<EQXDocFormatException>(), typeid(basalt::DelveDocFormatException)},
      {raising<EQXSyntaxException>(), typeid(basalt::DelveSyntaxException)},
      {raising<EQXIllegalArgumentException>(), typeid(bedrock::XPIllegalArgumentException)},
      {raising<EQXNoSuchElementException>(), typeid(basalt::DelveException)},
      {raising<EQXCheckpointException>(), typeid(basalt::DelveException)},
      {raising<EQXAPIException>(), typeid(basalt::DelveException)},
      {raising<bedrock::XPNullPointerException>(), typeid(bedrock::XPNullPointerException)},
      {raising<basalt::DelveIOException>(), typeid(basalt::DelveIOException)},
  };
  for (const auto& row : table) {
    try {
      PQXGuarded(row.raise);
      ADD_FAILURE() << "nothing thrown for " << row.expected.name();
    } catch (const bedrock::XPException& e) {
      // On a reference to a polymorphic class, typeid gives the type actually thrown, so a
      // subclass or a broader class than the row names fails the comparison.
      EXPECT_EQ(row.expected, typeid(e));
      EXPECT_STREQ("native text", e.what());
    }
  }
}

TEST(ExceptionTranslation, ForeignExceptionsAreWrappedWithTheirCause) {
  try {
    // The declared int return type makes this a guarded call that yields a value; the lambda would
    // otherwise return void.
    PQXGuarded([]() -> int { throw std::runtime_error("plain"); });
    FAIL();
  } catch (const bedrock::XPException& e) {
    EXPECT_EQ(typeid(bedrock::XPException), typeid(e));
    EXPECT_TRUE(e.GetCause());
  }
  try {
    // An int is no std::exception, so this reaches the handling for arbitrary thrown values, which
    // still has to record a cause.
    PQXGuarded([] { throw 42; });
    FAIL();
  } catch (const bedrock::XPException& e) {
    EXPECT_TRUE(e.GetCause());
  }
}

TEST(ExceptionTranslation, FrontEntryWinsOverTheTableOnlyForItsClass) {
  // The handler throws the replacement itself. It is meant for checkpoint exceptions alone, so the
  // connect exception below still goes through the general translation, and a call that throws
  // nothing returns its value of 3.
  auto onCheckpoint = [](const EQXCheckpointException& e) {
    throw basalt::DelveCheckpointException(e.getMessage());
  };
  EXPECT_THROW(PQXGuardedFirst<EQXCheckpointException>(onCheckpoint,
                                                       [] { throw EQXCheckpointException("cp"); }),
               basalt::DelveCheckpointException);
  EXPECT_THROW(PQXGuardedFirst<EQXCheckpointException>(onCheckpoint,
                                                       [] { throw EQXConnectException("down"); }),
               basalt::DelveConnectException);
  EXPECT_EQ(3, PQXGuardedFirst<EQXCheckpointException>(onCheckpoint, [] { return 3; }));
}

TEST(ArgumentChecks, NullAndForeignArgumentsGetTheirMessages) {
  int live = 0;
  std::shared_ptr<PQXProxy> none;
  EXPECT_THROW(PQXArgumentAs<OwnerProxy>(none), bedrock::XPNullPointerException);
  std::shared_ptr<PQXProxy> view;
  {
    // The owner lives just for this block. The view made from it stays valid as an argument, so
    // the failure below comes from its class and not from a released peer.
    OwnerProxy owner(live);
    view = std::make_shared<ViewProxy>(owner.peer);
  }
  try {
    PQXArgumentAs<OwnerProxy>(view);
    FAIL();
  } catch (const bedrock::XPIllegalArgumentException& e) {
    EXPECT_STREQ("Unable to cast pointer down to TYPE.", e.what());
  }
  std::shared_ptr<PQXProxy> owner = std::make_shared<OwnerProxy>(live);
  // The cast hands back the same object, not a copy.
  EXPECT_EQ(owner.get(), PQXArgumentAs<OwnerProxy>(owner).get());
}

TEST(StringConversion, NullEmptyAndAstralText) {
  // Starts with text in it, so the empty conversion below proves that the target is overwritten
  // and not left as it was.
  BRSearchUtil::String native("left over");
  try {
    StringToQXString(nullptr, native);
    FAIL();
  } catch (const bedrock::XPNullPointerException& e) {
    EXPECT_STREQ("Attempt to convert a null String", e.what());
  }
  StringToQXString(u"", native);
  EXPECT_EQ(0u, native.getLength());
  // Empty and null are different states: an empty native string must become an empty framework
  // string, never a null one.
  const auto empty = QXStringToString(BRSearchUtil::String(""));
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty.IsEmpty());

  // Covers UTF-8 sequences of two, four and three bytes. The middle character is a surrogate pair
  // in UTF-16 and has to become one four-byte sequence, not two of three bytes.
  const bedrock::FrameworkString astral(u"k\u00e4se \U0001F600 \u4e2d");
  StringToQXString(astral, native);
  EXPECT_STREQ("k\xc3\xa4se \xf0\x9f\x98\x80 \xe4\xb8\xad", static_cast<const char*>(native));
  EXPECT_EQ(astral, QXStringToString(native));

  // The explicit length of 7 counts the embedded NUL; without it the u16string itself would end
  // after three characters and the conversion would have nothing to cut.
  StringToQXString(std::u16string(u"cut\0off", 7), native);  // stops at the first NUL
  EXPECT_STREQ("cut", static_cast<const char*>(native));
  // A lone surrogate has no UTF-8 form. The native exception class shows because the conversion is
  // called here outside PQXGuarded.
  EXPECT_THROW(StringToQXString(std::u16string(1, char16_t(0xD800)), native), EQXAPIException);
}

TEST(StringConversion, ArraysKeepTheContainersOrder) {
  // The set sorts its elements, so b, a, c comes out as a, b, c. The state list further down goes
  // 3, 1 and stays so, which shows that the conversion does no sorting itself.
  const std::set<BRSearchUtil::String> tags{"b", "a", "c"};
  const std::vector<bedrock::FrameworkString> sorted{u"a", u"b", u"c"};
  EXPECT_EQ(sorted, MakeStringArray(tags));
  EXPECT_EQ(sorted, MakeStringArray(std::vector<BRSearchUtil::String>{"a", "b", "c"}));
  EXPECT_TRUE(MakeStringArray(std::vector<BRSearchUtil::String>{}).empty());
  EXPECT_EQ((std::vector<int>{3, 1}),
            MakeNativeArray(std::vector<BRSearchUtil::ClusterMonitor::ClusterState>{
                BRSearchUtil::ClusterMonitor::ClusterState(3),
                BRSearchUtil::ClusterMonitor::ClusterState(1)}));
  EXPECT_EQ((std::vector<int>{4, 5}), MakeIntArray({4, 5}));
}

}  // namespace
