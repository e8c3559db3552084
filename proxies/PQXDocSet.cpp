/*
 * Keeps a native doc set and a map of the document proxies handed out from it in step. Lookups and
 * additions go to the native set first and then through ChildOf, which finds or makes the proxy.
 * Operations that release native documents dispose the proxies concerned beforehand.
 */
#include "proxies/PQXDocSet.h"

#include "capi/APIFactory.h"
#include "platform/host/XPEnumerator.h"
#include "proxies/PQXDocSetIterator.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using basalt::search::ISearchDoc;
using basalt::search::String;

PQXDocSet::PQXDocSet() {
  PQXGuarded([&] {
    std::unique_ptr<IQXDocSet> holder;
    APIFactory::createDocSet(holder);
    peer_ = PQXPeer<IQXDocSet>::Own(std::move(holder));
  });
}

PQXDocSet::PQXDocSet(IQXDocSet* set, std::shared_ptr<const PQXLifeline> owner)
    : peer_(PQXPeer<IQXDocSet>::View(set, std::move(owner))) {}

std::shared_ptr<ISearchDoc> PQXDocSet::Add(const String& id, const String& type) {
  return PQXGuarded([&] { return AddChild(peer_->add(ToQXString(id), ToQXString(type))); });
}

// The document's own key is the one to end: the native set trims the id and
// type it is given, so the caller's text may differ from it.
bool PQXDocSet::Remove(const String& id, const String& type) {
  return PQXGuarded([&] {
    const auto qxId = ToQXString(id);
    const auto qxType = ToQXString(type);
    // A missing document would make get throw, so contains is asked first. The proxy is ended
    // before the removal because its key is read from the document itself.
    if (peer_->contains(qxId, qxType)) FreeChild(peer_->get(qxId, qxType).getKey());
    return peer_->remove(qxId, qxType);
  });
}

void PQXDocSet::Clear() {
  PQXGuarded([&] {
    // Fetched before the cache is touched, so a disposed set throws here.
    auto set = peer_.Get();
    FreeChildren();
    set->clear();
  });
}

std::shared_ptr<ISearchDoc> PQXDocSet::Get(const String& id, const String& type) {
  return PQXGuarded([&] {
    return std::shared_ptr<ISearchDoc>(ChildOf(peer_->get(ToQXString(id), ToQXString(type))));
  });
}

std::shared_ptr<ISearchDoc> PQXDocSet::Get(const CQXDocKey& key) {
  return PQXGuarded([&] { return std::shared_ptr<ISearchDoc>(ChildOf(peer_->get(key))); });
}

bool PQXDocSet::Contains(const String& id, const String& type) {
  return PQXGuarded([&] { return peer_->contains(ToQXString(id), ToQXString(type)); });
}

int PQXDocSet::Size() {
  return PQXGuarded([&] { return peer_->size(); });
}

float PQXDocSet::GetScore(const String& id, const String& type) {
  return PQXGuarded([&] { return peer_->getScore(ToQXString(id), ToQXString(type)); });
}

std::shared_ptr<basalt::search::IXPEnumerator<std::shared_ptr<ISearchDoc>>>
PQXDocSet::GetEnumerator() {
  return std::make_shared<bedrock::util::XPEnumerator<std::shared_ptr<ISearchDoc>>>(
      std::shared_ptr<bedrock::util::IEnumerator<std::shared_ptr<ISearchDoc>>>(GetIterator()));
}

std::shared_ptr<PQXDocSetIterator> PQXDocSet::GetIterator() {
  return PQXGuarded([&] {
    // shared_from_this needs the set to be held by a shared_ptr already.
    return std::make_shared<PQXDocSetIterator>(peer_->getIterator(), shared_from_this());
  });
}

std::shared_ptr<PQXDoc> PQXDocSet::MakeChild(IQXDoc& doc) {
  return std::make_shared<PQXDoc>(&doc, peer_.Lifeline());
}

std::shared_ptr<PQXDoc> PQXDocSet::ChildOf(IQXDoc& doc) {
  // A new key gets an empty pointer, which marks the proxy as still to be made; later calls return
  // that same object.
  auto& cached = childMap_[doc.getKey()];
  if (!cached) cached = MakeChild(doc);
  return cached;
}

std::shared_ptr<PQXDoc> PQXDocSet::AddChild(IQXDoc& doc) {
  // Adding the same id and type twice disposes the first proxy, and the second call returns a new
  // one.
  FreeChild(doc.getKey());
  return ChildOf(doc);
}

void PQXDocSet::FreeChild(const CQXDocKey& key) {
  const auto found = childMap_.find(key);
  // Normal for a document that was never handed out.
  if (found == childMap_.end()) return;
  // Callers may still hold the proxy, so erasing it alone would not end it.
  found->second->Dispose();
  childMap_.erase(found);
}

void PQXDocSet::FreeChildren() {
  for (auto& [key, doc] : childMap_) doc->Dispose();
  childMap_.clear();
}

// Children go first, while the native set still exists.
void PQXDocSet::Free() {
  FreeChildren();
  peer_.Free();
}

}  // namespace com::brindle::basalt::impl::search
