#pragma once

#include <map>
#include <memory>
#include <vector>

#include "capi/core/IQXDocSet.h"

// The doc set. Documents are owned in insertion order; the key index points
// at the newest document of each key. A reply may hold two documents of one
// key: both are kept and written, and the key finds the later one until it is
// removed. A score belongs to its document and goes with it.
//
// write sends "<docset>", each document and "</docset>". A document that
// could not be tokenized is skipped and the rest are written; the failures
// are then reported together as EQXIndexRequestConvertException with their
// positions, so the request can still be sent. Stream failures close the
// doc set and throw EQXIOException.
//
// Whoever keeps pointers to the set's documents (a query response, in its
// group lists) watches the set: it is told of each document just before
// remove or clear lets it go, and so drops its pointers in time.
class CQXDocSet : public virtual IQXDocSet {
 public:
  using Docs = std::vector<std::unique_ptr<IQXDoc>>;

  class Watcher {
   public:
    virtual void docLeaving(const IQXDoc& doc) = 0;
    virtual void allDocsLeaving() = 0;

   protected:
    Watcher() = default;
    ~Watcher() = default;
  };

  CQXDocSet() = default;
  CQXDocSet(const CQXDocSet&) = delete;
  CQXDocSet& operator=(const CQXDocSet&) = delete;
  ~CQXDocSet() override;

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;

  IQXDoc& add(const String& id, const String& type) override;
  bool remove(const String& id, const String& type) override;
  void clear() override;
  bool contains(const String& id, const String& type) const override;
  std::unique_ptr<IQXDocSetIterator> getIterator() const override;
  int size() const override { return static_cast<int>(docs.size()); }
  IQXDoc& get(const CQXDocKey& key) const override;
  IQXDoc& get(const String& id, const String& type) const override;
  float getScore(const String& id, const String& type) const override;

  virtual bool contains(const CQXDocKey& key) const;
  virtual bool remove(const CQXDocKey& key);
  virtual void setScore(const CQXDocKey& key, float score);
  virtual void setScore(const String& id, const String& type, float score);

  // Takes a built document over, under its own key, without a duplicate
  // test (the reply parsers use it); answers it.
  IQXDoc& insertDoc(std::unique_ptr<IQXDoc> doc);
  // The one watcher (null for none); it must outlive the set or be replaced
  // first. The set's own destruction tells it nothing.
  void setWatcher(Watcher* newWatcher) { watcher = newWatcher; }

 private:
  static CQXDocKey keyOf(const String& id, const String& type);
  IQXDoc* find(const CQXDocKey& key) const;
  void writeDocs(BRSearchUtil::StreamInterface& stream);
  void dropAll();

  std::map<CQXDocKey, IQXDoc*> docsByKey;
  std::map<const IQXDoc*, float> scores;
  Docs docs;
  Watcher* watcher = nullptr;
};

// Walks a doc set's documents; see IQXDocSetIterator.
class CQXDocSetIterator : public IQXDocSetIterator {
 public:
  explicit CQXDocSetIterator(const CQXDocSet::Docs& docs) : docs(docs) {}

  bool hasNext() const override { return position < docs.size(); }
  IQXDoc& next() override;

 private:
  const CQXDocSet::Docs& docs;
  size_t position = 0;
};
