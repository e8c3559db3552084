#pragma once

#include <map>
#include <memory>
#include <vector>

#include "capi/core/CQXDocSet.h"
#include "capi/core/response/CQXAnalysisGroupImpl.h"
#include "capi/core/response/CQXKWICSet.h"
#include "capi/core/response/CQXSpellingCorrection.h"
#include "searchutil/base/HashMap.h"

class IQXAnalysis;

// The result of one query: counts and flags, the returned documents, their
// excerpts, spelling corrections and, per grouping analysis, its groups and
// the returned documents of each group.
//
// The response owns all of it; what its accessors hand out by pointer or
// reference lives as long as the response, and the iterators it returns are
// the caller's but must not outlive it. A document that the caller removes
// from the doc set, or clears away with the rest, leaves every group list
// with it, so the lists and their counts hold only documents of the set;
// its excerpts stay with its key. Analyses are looked up by their
// analysis string, so any analysis that writes the same string as the one
// sent finds the results, and the response never holds on to the caller's
// analysis objects. Groups are looked up by their key. Unknown analyses and
// groups throw EQXIllegalArgumentException. One thread at a time.
class IQXQueryResponse {
 public:
  virtual ~IQXQueryResponse() = default;

  virtual IQXDocSet* getDocSet() = 0;
  virtual int getTotal() const = 0;
  virtual int getMatches() const = 0;
  virtual int getFirst() const = 0;
  virtual int getLast() const = 0;
  virtual bool queryTimedOut() const = 0;
  virtual bool maxExpansionsExceeded() const = 0;
  virtual float getDuration() const = 0;
  virtual BRSearchUtil::String getClient() const = 0;
  virtual int getSteps() const = 0;
  // Never null: a document without excerpts gets one shared empty set.
  virtual IQXKWICSet& getKWICSet(const IQXDoc& doc) = 0;
  virtual const std::vector<std::unique_ptr<IQXSpellingCorrection>>& getSpellingCorrections()
      const = 0;
  virtual const AnalysisGroupList& getAnalysisResults(IQXAnalysis& analysis) const = 0;
  virtual bool analysisIsPartial(IQXAnalysis& analysis) const = 0;
  virtual int getNumPrintedDocsInGroup(const IQXAnalysisGroup& group) const = 0;
  virtual std::unique_ptr<IQXDocSetIterator> getPrintedDocsInGroup(
      const IQXAnalysisGroup& group) const = 0;
  virtual BRSearchUtil::String getNumUncategorizedForAnalysis(IQXAnalysis& analysis) const = 0;
  virtual int getNumPrintedDocsNotInAnyGroup() const = 0;
  virtual std::unique_ptr<IQXDocSetIterator> getPrintedDocsNotInAnyGroup() const = 0;
  virtual bool queryIsPartial() const = 0;
};

// Walks a list of documents that a doc set owns.
class CQXDocListIterator : public IQXDocSetIterator {
 public:
  explicit CQXDocListIterator(const std::vector<IQXDoc*>& docs) : docs(docs) {}

  bool hasNext() const override { return position < docs.size(); }
  IQXDoc& next() override;

 private:
  const std::vector<IQXDoc*>& docs;
  std::size_t position = 0;
};

class CQXQueryResponse : public IQXQueryResponse, private CQXDocSet::Watcher {
 public:
  // Analysis string -> the analysis's groups (owned by the response).
  using AnalysisResults = BRSearchUtil::HashMap<BRSearchUtil::String, const AnalysisGroupList*>;

  explicit CQXQueryResponse(std::unique_ptr<CQXDocSet> docSet);
  ~CQXQueryResponse() override;
  CQXQueryResponse(const CQXQueryResponse&) = delete;
  CQXQueryResponse& operator=(const CQXQueryResponse&) = delete;

  IQXDocSet* getDocSet() override { return docSet.get(); }
  int getTotal() const override { return total; }
  int getMatches() const override { return matches; }
  int getFirst() const override { return first; }
  int getLast() const override { return last; }
  bool queryTimedOut() const override { return timedOut; }
  bool maxExpansionsExceeded() const override { return expansionsExceeded; }
  float getDuration() const override { return duration; }
  BRSearchUtil::String getClient() const override { return client; }
  int getSteps() const override { return steps; }
  IQXKWICSet& getKWICSet(const IQXDoc& doc) override;
  const std::vector<std::unique_ptr<IQXSpellingCorrection>>& getSpellingCorrections()
      const override {
    return corrections;
  }
  const AnalysisGroupList& getAnalysisResults(IQXAnalysis& analysis) const override;
  bool analysisIsPartial(IQXAnalysis& analysis) const override;
  int getNumPrintedDocsInGroup(const IQXAnalysisGroup& group) const override;
  std::unique_ptr<IQXDocSetIterator> getPrintedDocsInGroup(
      const IQXAnalysisGroup& group) const override;
  BRSearchUtil::String getNumUncategorizedForAnalysis(IQXAnalysis& analysis) const override;
  int getNumPrintedDocsNotInAnyGroup() const override;
  std::unique_ptr<IQXDocSetIterator> getPrintedDocsNotInAnyGroup() const override;
  bool queryIsPartial() const override { return partial; }

  // Back to an empty response; the documents are deleted.
  virtual void clear();
  // Takes the analyses' groups over: the lists, and which analysis has which.
  // A list that no analysis names any more (an analysis that came twice)
  // is kept until clear all the same.
  virtual void setAnalysisResults(const AnalysisResults& results,
                                  std::vector<std::unique_ptr<AnalysisGroupList>> lists);

  // What the reply parser fills in.
  CQXDocSet& docs() { return *docSet; }
  void setRequestInfo(float seconds, const BRSearchUtil::String& clientName);
  void setCounts(int totalCount, int matchCount, int firstShown, int lastShown, int stepCount);
  void setFlags(bool timeout, bool maxExpansions, bool isPartial);
  void addSpellingCorrection(std::unique_ptr<IQXSpellingCorrection> correction);
  void setKWICSet(const CQXDocKey& key, std::unique_ptr<IQXKWICSet> kwics);
  void setNumUncategorized(const BRSearchUtil::String& analysisString,
                           const BRSearchUtil::String& count);
  // An analysis that came twice keeps what its later element said.
  void setAnalysisPartial(const BRSearchUtil::String& analysisString, bool isPartial);
  // The group's document list, made empty when it is new.
  void addGroup(AnalysisGroupKey key);
  void addDocToGroup(AnalysisGroupKey key, IQXDoc& doc);

 private:
  void clearAll();
  // The group entries stay, empty where they were: iterators look into them.
  void docLeaving(const IQXDoc& doc) override;
  void allDocsLeaving() override;

  int total = 0;
  int matches = 0;
  int first = 0;
  int last = 0;
  int steps = 0;
  bool timedOut = false;
  bool expansionsExceeded = false;
  bool partial = false;
  float duration = 0.0f;
  BRSearchUtil::String client;
  std::unique_ptr<CQXDocSet> docSet;
  std::map<CQXDocKey, std::unique_ptr<IQXKWICSet>> kwicSets;
  std::vector<std::unique_ptr<IQXSpellingCorrection>> corrections;
  AnalysisResults analysisResults;
  BRSearchUtil::HashMap<BRSearchUtil::String, bool> partialAnalyses;
  BRSearchUtil::HashMap<BRSearchUtil::String, BRSearchUtil::String> uncategorizedCounts;
  std::map<AnalysisGroupKey, std::vector<IQXDoc*>> docsByGroup;
  std::vector<std::unique_ptr<AnalysisGroupList>> ownedGroupLists;
  CQXKWICSet emptyKWICSet;
  const std::vector<IQXDoc*> noDocs;
};
