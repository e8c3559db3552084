#pragma once

#include <map>
#include <memory>

#include "capi/core/IQXDocSet.h"
#include "platform/host/ISearchDocSet.h"
#include "proxies/PQXDoc.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

class PQXDocSetIterator;

// The framework's doc set: either one the caller made for an index request
// (the proxy owns the native set) or a view of a query response's set (the
// response owns it, and the view keeps the response alive).
//
// Each document is handed out through one proxy, cached under the document's
// own key, so the same document is always the same object. Removing,
// replacing or clearing documents, and Dispose(), end the proxies of the
// documents concerned first, so none is left looking at a released document.
// Iterators and documents depend on the set: once it is disposed they throw
// XPNullPointerException. Make it with std::make_shared (its iterators keep
// the set). One thread at a time.
class PQXDocSet : public PQXProxy,
                  public virtual basalt::search::ISearchDocSet,
                  public std::enable_shared_from_this<PQXDocSet> {
 public:
  PQXDocSet();  // a new, empty set of its own
  // A view of `set`, which lives as long as `owner` says.
  PQXDocSet(IQXDocSet* set, std::shared_ptr<const PQXLifeline> owner);

  std::shared_ptr<basalt::search::ISearchDoc> Add(const basalt::search::String& id,
                                                  const basalt::search::String& type) override;
  bool Remove(const basalt::search::String& id, const basalt::search::String& type) override;
  void Clear() override;
  std::shared_ptr<basalt::search::ISearchDoc> Get(const basalt::search::String& id,
                                                  const basalt::search::String& type) override;
  bool Contains(const basalt::search::String& id, const basalt::search::String& type) override;
  int Size() override;
  float GetScore(const basalt::search::String& id, const basalt::search::String& type) override;
  std::shared_ptr<basalt::search::IXPEnumerator<std::shared_ptr<basalt::search::ISearchDoc>>>
  GetEnumerator() override;

  // The proxy of the document of `key`; a missing one throws DelveException.
  std::shared_ptr<basalt::search::ISearchDoc> Get(const CQXDocKey& key);
  // A walk over the documents that hands out the cached proxies.
  std::shared_ptr<PQXDocSetIterator> GetIterator();

  // The native set, or null once it was disposed.
  IQXDocSet* GetPeer() const { return peer_.GetPeer(); }
  const PQXPeer<IQXDocSet>& Peer() const { return peer_; }

 protected:
  struct NoPeer {};
  explicit PQXDocSet(NoPeer) {}  // the subclass sets peer_ in its constructor

  // A new proxy for a document of this set; a mapping set makes its own kind.
  virtual std::shared_ptr<PQXDoc> MakeChild(IQXDoc& doc);
  // The cached proxy of the document, made on first use.
  std::shared_ptr<PQXDoc> ChildOf(IQXDoc& doc);
  // Caches a proxy for a document just added, ending one of the same key.
  std::shared_ptr<PQXDoc> AddChild(IQXDoc& doc);
  void FreeChild(const CQXDocKey& key);
  void FreeChildren();
  void Free() override;

  PQXPeer<IQXDocSet> peer_;

 private:
  std::map<CQXDocKey, std::shared_ptr<PQXDoc>> childMap_;
};

}  // namespace com::brindle::basalt::impl::search
