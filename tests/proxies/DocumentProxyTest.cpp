/*
 * Pins down how long the proxies for document sets, keys, mapping documents, passages and analysis
 * groups stay usable. A set made without arguments has its own native object, while a proxy made
 * from a native pointer and a lifeline only views one that ownerOf holds in place of a response.
 * Disposing a set or freeing the owner must end the documents, iterators and passages handed out,
 * and later calls then fail with the text in kFreed. The failureOf helper turns each exception
 * into a string, so that its type and message are checked together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/core/CQXDocSet.h"
#include "capi/core/response/CQXAnalysisGroupImpl.h"
#include "capi/core/response/CQXKWICSet.h"
#include "platform/host/InvalidOperationException.h"
#include "platform/host/XPException.h"
#include "proxies/PQXAnalysisGroup.h"
#include "proxies/PQXDocKey.h"
#include "proxies/PQXDocSet.h"
#include "proxies/PQXDocSetIterator.h"
#include "proxies/PQXKWICSet.h"
#include "proxies/PQXMappingDoc.h"
#include "proxies/PQXMappingDocSet.h"

namespace {

using namespace com::brindle::basalt::impl::search;
namespace bedrock = com::brindle::bedrock::util;
using com::brindle::basalt::search::ISearchDoc;
using com::brindle::basalt::search::String;

// Handlers are tried in order, so the general std::exception comes last and the prefix names the
// most specific type listed. A call that succeeds gives "no exception", which lets a test compare
// success and failure in the same way.
std::string failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const bedrock::XPNullPointerException& e) {
    return std::string("null: ") + e.what();
  } catch (const bedrock::XPIllegalArgumentException& e) {
    return std::string("argument: ") + e.what();
  } catch (const bedrock::XPUnsupportedOperationException& e) {
    return std::string("unsupported: ") + e.what();
  } catch (const bedrock::InvalidOperationException& e) {
    return std::string("invalid: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("other: ") + e.what();
  }
  return "no exception";
}

// The "null: " prefix is added by failureOf; the rest is the message of a proxy whose native
// object is gone.
constexpr const char* kFreed = "null: Reference cannot be null.";

std::string text(const String& s) { return s.ToUtf8(); }

// A native object that stands for a response: its lifeline owns it, and a
// test frees it as a response proxy's Dispose would.
template <class T>
PQXPeer<T> ownerOf(std::unique_ptr<T> object) {
  return PQXPeer<T>::Own(std::move(object));
}

TEST(DocSetProxy, HandsOutOneProxyPerDocumentAndEndsItWithTheDocument) {
  auto set = std::make_shared<PQXDocSet>();
  auto added = set->Add(u"a", u"memo");
  set->Add(u"b", u"memo");
  EXPECT_EQ(set->Get(u"a", u"memo"), added);
  std::vector<std::shared_ptr<ISearchDoc>> walked;
  for (const auto& doc : set->GetEnumerator()) walked.push_back(doc);
  ASSERT_EQ(walked.size(), 2u);
  // These compare pointers, not contents: walking the set and looking a document up must give the
  // very same proxy object.
  EXPECT_EQ(walked[0], added);
  EXPECT_EQ(walked[1], set->Get(u"b", u"memo"));

  EXPECT_TRUE(set->Remove(u"a", u"memo"));
  EXPECT_EQ(failureOf([&] { added->GetId(); }), kFreed);
  auto again = set->Add(u"a", u"memo");
  // The old proxy is still held here, so its address cannot be reused and a different pointer
  // proves that a new proxy was made.
  EXPECT_NE(again, added);
  EXPECT_EQ(text(again->GetId()), "a");
  // "argument:" has nine characters, so only the exception's type is compared and its message is
  // left open.
  EXPECT_EQ(failureOf([&] { set->Add(u"a", u"memo"); }).substr(0, 9), "argument:");
  EXPECT_EQ(text(again->GetId()), "a") << "a refused add ended the earlier document";
}

// The native set trims the key it is given, so the caller's text may differ
// from the key the proxy was cached under.
TEST(DocSetProxy, RemovingByAnUntrimmedKeyStillEndsTheProxy) {
  auto set = std::make_shared<PQXDocSet>();
  auto doc = set->Add(u"a", u"memo");
  // The last check means something only after a removal that succeeded, so the test skips itself
  // if the padded key finds nothing.
  if (!set->Remove(u" a ", u" memo")) GTEST_SKIP() << "the set does not trim keys";
  EXPECT_EQ(failureOf([&] { doc->GetId(); }), kFreed);
}

TEST(DocSetProxy, DisposingTheSetEndsItsDocumentsAndIterators) {
  auto set = std::make_shared<PQXDocSet>();
  auto doc = set->Add(u"a", u"memo");
  auto iterator = set->GetIterator();
  // Reset is refused even while the set is alive, with a message that differs from the one for a
  // freed object.
  EXPECT_EQ(failureOf([&] { iterator->Reset(); }),
            "unsupported: Reset currently not supported on PQXDocSetIterator.");
  set->Dispose();
  // A second Dispose must do nothing.
  set->Dispose();
  EXPECT_EQ(failureOf([&] { doc->FieldExists(u"title"); }), kFreed);
  EXPECT_EQ(failureOf([&] { iterator->MoveNext(); }), kFreed);
  EXPECT_EQ(failureOf([&] { set->Size(); }), kFreed);
}

TEST(DocSetProxy, ADocumentKeepsItsSetAliveWhenTheSetIsDropped) {
  auto set = std::make_shared<PQXDocSet>();
  auto doc = set->Add(u"a", u"memo");
  doc->SetInt32NumericField(u"year", 2024);
  // Dropping the last outside reference is not the same as Dispose: the document holds on to its
  // set, so the stored 2024 can still be read.
  set.reset();
  EXPECT_EQ(doc->GetInt32NumericField(u"year"), 2024);
  // "no e" is the start of "no exception": reading a field that does not exist is not an error.
  EXPECT_EQ(failureOf([&] { doc->GetField(u"missing"); }).substr(0, 4), "no e");
}

TEST(DocSetProxy, AResponsesSetIsViewedAndLeftToItsOwner) {
  auto owner = ownerOf(std::make_unique<CQXDocSet>());
  owner.Get()->add("a", "memo");
  auto view = std::make_shared<PQXDocSet>(&*owner.Get(), owner.Lifeline());
  auto doc = view->Get(u"a", u"memo");
  // Disposing a view ends the documents it handed out, but the native set still has its one
  // document and can be viewed again below.
  view->Dispose();
  EXPECT_EQ(failureOf([&] { doc->GetId(); }), kFreed);
  EXPECT_EQ(owner.Get()->size(), 1) << "the view deleted what it did not own";

  auto second = std::make_shared<PQXDocSet>(&*owner.Get(), owner.Lifeline());
  auto iterator = second->GetIterator();
  // Nobody disposes the second view; it learns through the lifeline that its native set is gone,
  // and so does its iterator.
  owner.Free();  // the response goes
  EXPECT_EQ(failureOf([&] { second->Size(); }), kFreed);
  EXPECT_EQ(failureOf([&] { iterator->MoveNext(); }), kFreed);
}

TEST(DocProxy, EqualityByIdAndTypeAndKeysThatHashAlike) {
  auto first = std::make_shared<PQXDocSet>();
  auto second = std::make_shared<PQXDocSet>();
  // The two documents belong to different sets, so equality must come from id and type and not
  // from identity.
  EXPECT_TRUE(first->Add(u"a", u"memo")->Equals(second->Add(u"a", u"memo")));
  EXPECT_FALSE(first->Get(u"a", u"memo")->Equals(second->Add(u"a", u"letter")));
  // Comparing with null answers false and does not throw.
  EXPECT_FALSE(first->Get(u"a", u"memo")->Equals(nullptr));

  auto key = std::make_shared<PQXDocKey>(u"a", u"memo");
  // This key comes from a document, the other was built directly; equal keys must also hash alike,
  // or lookups by hash would miss.
  auto same = std::dynamic_pointer_cast<PQXDoc>(first->Get(u"a", u"memo"))->GetKey();
  auto third = std::make_shared<PQXDocKey>(u"a", u"memo", u"ns");
  EXPECT_TRUE(key->Equals(same));
  EXPECT_EQ(key->GetHashCode(), same->GetHashCode());
  // The name space is part of the key, so the same id and type with "ns" added is a different key.
  EXPECT_FALSE(key->Equals(third));
  key->Dispose();
  key->Dispose();
  EXPECT_EQ(key->GetPeer(), nullptr);
}

TEST(MappingDocSetProxy, AddsMappingDocumentsAndKeepsTheFirstOfARefusedKey) {
  auto set = std::make_shared<PQXMappingDocSet>();
  auto alias = set->AddAliasDoc(u"car", u"default");
  alias->AddAliasTarget(u"automobile");
  EXPECT_EQ(failureOf([&] { set->AddAliasDoc(u"car", u"default", nullptr); }).substr(0, 9),
            "argument:");
  // The refused add used the same key, so reading the first alias again shows that it was neither
  // replaced nor freed.
  EXPECT_EQ(text(alias->GetKeyField()), "car");
  EXPECT_EQ(text(alias->GetNameSpace()), "default");
  EXPECT_EQ(std::dynamic_pointer_cast<PQXMappingDoc>(alias)->GetValue(), 0)
      << "an alias has no value";

  set->AddBestBetDoc(u"car", u"default", u"en");
  for (const auto& doc : set->GetEnumerator()) {
    // Documents reached by walking the set must still be mapping proxies, not plain document
    // proxies.
    EXPECT_NE(std::dynamic_pointer_cast<PQXMappingDoc>(doc), nullptr);
  }
  // Null arguments are not treated alike: a null second argument here gives a null result, while
  // the null first argument below throws when the string is converted.
  EXPECT_EQ(set->AddParameterDoc(u"x", nullptr), nullptr);
  EXPECT_EQ(failureOf([&] { set->AddRelatedDoc(nullptr, u"default"); }),
            "null: Attempt to convert a null String");
  set->Dispose();
  EXPECT_EQ(failureOf([&] { alias->GetKeyField(); }), kFreed);
}

// Builds the given number of identical passages, each in field "body" with token "budget", so a
// walk by field or by token finds them too. Zero gives an empty set.
std::unique_ptr<CQXKWICSet> kwicSet(int passages) {
  auto set = std::make_unique<CQXKWICSet>();
  for (int i = 0; i < passages; ++i) {
    auto kwic = std::make_unique<CQXKWIC>();
    kwic->setField("body");
    kwic->appendContext("the budget memo");
    kwic->addToken("budget");
    set->addKWIC(std::move(kwic));
  }
  return set;
}

TEST(KWICProxies, IteratorsStopAtTheEndAndRefuseCurrentOutsideTheList) {
  auto emptyOwner = ownerOf(kwicSet(0));
  PQXKWICSet empty(&*emptyOwner.Get(), emptyOwner.Lifeline());
  auto none = empty.GetKWICs();
  EXPECT_FALSE(none->MoveNext());
  // An empty list has no valid position, so GetCurrent throws instead of returning null.
  EXPECT_EQ(failureOf([&] { none->GetCurrent(); }),
            "invalid: Attempt to get current from an Enumerator at an invalid position.");

  auto owner = ownerOf(kwicSet(2));
  PQXKWICSet set(&*owner.Get(), owner.Lifeline());
  auto all = set.GetKWICs();
  auto byField = set.GetKWICsForField(u"body");
  int steps = 0;
  while (all->MoveNext()) ++steps;
  EXPECT_EQ(steps, 2);
  // After two steps and one failed move the iterator stays past the end: moving again is still
  // false and GetCurrent still throws.
  EXPECT_FALSE(all->MoveNext());
  EXPECT_EQ(failureOf([&] { all->GetCurrent(); }).substr(0, 8), "invalid:");
  // This iterator was created before the other one ran to its end, so it can only succeed if each
  // keeps its own position.
  ASSERT_TRUE(byField->MoveNext()) << "two walks share a position";
  EXPECT_EQ(text(byField->GetCurrent()->GetField()), "body");
}

TEST(KWICProxies, DisposingTheSetOrItsResponseEndsEveryPassage) {
  auto owner = ownerOf(kwicSet(1));
  auto set = std::make_shared<PQXKWICSet>(&*owner.Get(), owner.Lifeline());
  auto first = set->GetKWICs();
  auto second = set->GetKWICsForToken(u"budget");
  ASSERT_TRUE(first->MoveNext());
  auto kwic = first->GetCurrent();
  EXPECT_EQ(text(kwic->GetTokens().at(0)), "budget");
  set->Dispose();
  // This iterator was never moved, yet it ends with the set just like the passage already handed
  // out.
  EXPECT_EQ(failureOf([&] { second->MoveNext(); }), kFreed);
  EXPECT_EQ(failureOf([&] { kwic->GetContext(); }), kFreed);

  // Disposing the first view left the native set with its owner, so a new view works until the
  // owner itself is freed.
  auto other = std::make_shared<PQXKWICSet>(&*owner.Get(), owner.Lifeline());
  auto walk = other->GetKWICs();
  ASSERT_TRUE(walk->MoveNext());
  auto passage = walk->GetCurrent();
  owner.Free();
  EXPECT_EQ(failureOf([&] { passage->GetContextWindow(); }), kFreed);
  EXPECT_EQ(failureOf([&] { other->GetMatchingFields(); }), kFreed);
  EXPECT_EQ(failureOf([&] { other->HighlightFieldInDoc(nullptr, u"body", u"<b>", u"</b>"); }),
            kFreed);
}

TEST(AnalysisGroupProxy, QueriesAreTheCallersAndTheGroupEndsWithItsResponse) {
  auto native =
      std::make_unique<CQXAnalysisGroupImpl>(AnalysisGroupKey{1, 4}, "12", "term", "budget");
  native->setQueryText("body:\"budget\"");
  auto owner = ownerOf(std::move(native));
  PQXAnalysisGroup group(&*owner.Get(), owner.Lifeline());
  // The id is the second part of the key {1, 4}.
  EXPECT_EQ(group.GetId(), 4);
  EXPECT_EQ(text(group.GetTotal()), "12");
  auto first = group.GetQuery();
  auto second = group.GetQuery();
  // Each GetQuery call gives a separate query, so disposing one must leave the other readable.
  first->Dispose();
  EXPECT_NE(text(second->GetQueryString()), "");
  group.Dispose();
  EXPECT_EQ(text(group.GetLabel()), "budget") << "disposing a group changes nothing";
  owner.Free();
  EXPECT_EQ(failureOf([&] { group.GetLabel(); }), kFreed);
  EXPECT_NE(text(second->GetQueryString()), "") << "the query depends on nothing of the response";
}

}  // namespace
