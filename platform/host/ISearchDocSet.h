#pragma once

#include "platform/host/ISearchDoc.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A set of documents keyed by id and type: built by the caller for an index
// request, or returned by a query response (the response then owns it). The same
// document is always reached through the same object. Used from one thread at a
// time.
class ISearchDocSet : public virtual IDisposable {
 public:
  // Adds a new document and returns it; an existing key throws XPIllegalArgumentException.
  virtual std::shared_ptr<ISearchDoc> Add(const String& id, const String& type) = 0;
  // Removes a document, ending the object handed out for it; true when it was there.
  virtual bool Remove(const String& id, const String& type) = 0;
  // Removes every document, ending the objects handed out for them.
  virtual void Clear() = 0;
  // The document of this key; a missing one throws DelveException.
  virtual std::shared_ptr<ISearchDoc> Get(const String& id, const String& type) = 0;
  // True when the set holds a document of this key.
  virtual bool Contains(const String& id, const String& type) = 0;
  // The number of documents.
  virtual int Size() = 0;
  // The score of a returned document; a missing one throws DelveException.
  virtual float GetScore(const String& id, const String& type) = 0;
  // An enumerator over the documents, in the set's order.
  virtual std::shared_ptr<IXPEnumerator<std::shared_ptr<ISearchDoc>>> GetEnumerator() = 0;
};

}  // namespace com::brindle::basalt::search
