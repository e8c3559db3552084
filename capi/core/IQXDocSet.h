#pragma once

#include <memory>

#include "capi/base/IQXStreamWriter.h"
#include "capi/core/CQXDocKey.h"
#include "capi/core/IQXDoc.h"

// Walks the documents of a doc set in insertion order. It looks into the
// set, so it must not outlive it, and adding or removing documents while
// walking ends the walk's validity.
class IQXDocSetIterator {
 public:
  virtual ~IQXDocSetIterator() = default;
  virtual bool hasNext() const = 0;
  // Throws EQXNoSuchElementException past the last document.
  virtual IQXDoc& next() = 0;

 protected:
  IQXDocSetIterator() = default;
};

// The documents that an index or mapping request sends and that a query
// response returns, kept by key and in insertion order, each with a score.
// The set owns its documents. Written as the doc-set XML document.
//
// Used by one thread at a time. Keys are compared with id and type trimmed,
// as documents store them. Missing documents throw EQXNoSuchElementException.
class IQXDocSet : public virtual IQXStreamWriter {
 public:
  using String = BRSearchUtil::String;

  // A new document with this id and type, or EQXIllegalArgumentException
  // when the key is taken or id or type are refused.
  virtual IQXDoc& add(const String& id, const String& type) = 0;
  virtual bool remove(const String& id, const String& type) = 0;
  virtual void clear() = 0;
  virtual bool contains(const String& id, const String& type) const = 0;
  virtual std::unique_ptr<IQXDocSetIterator> getIterator() const = 0;
  virtual int size() const = 0;
  virtual IQXDoc& get(const CQXDocKey& key) const = 0;
  virtual IQXDoc& get(const String& id, const String& type) const = 0;
  // The score the reply gave the document; 0.0 when it gave none.
  virtual float getScore(const String& id, const String& type) const = 0;
};
