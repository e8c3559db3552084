#pragma once

#include <cstddef>
#include <vector>

#include "capi/query/IQXAnalysis.h"
#include "searchutil/base/String.h"

// The settings every grouping analysis shares; its own analysis string is
// empty. Field names must be single safe words and the stop-word list may
// hold no control byte: constructors and setters refuse others with
// EQXIllegalArgumentException. One thread configures an analysis.
class CQXGroupingAnalysisImpl : public IQXGroupingAnalysis {
 public:
  static constexpr int NOT_SET = -1;

  BRSearchUtil::String getAnalysisString() override { return BRSearchUtil::String(); }

  void setNumGroups(int groups) override { numGroups = groups; }
  void setNumSamples(int samples) override { numSamples = samples; }
  void setUseAllData(bool useAll) override;
  void setFieldName(const BRSearchUtil::String& fieldName) override;
  void setStopwordList(const BRSearchUtil::String& list) override;
  void setAllowSearchTokens(bool allow) override { allowSearchTokens = allow; }

  int getNumGroups() const { return numGroups; }
  const std::vector<BRSearchUtil::String>& getFields() const { return fields; }

 protected:
  CQXGroupingAnalysisImpl(int numGroups, const std::vector<BRSearchUtil::String>& fields);
  explicit CQXGroupingAnalysisImpl(const std::vector<BRSearchUtil::String>& fields);

  // The field names joined by commas.
  BRSearchUtil::String fieldList() const;
  // " samples all " / " samples N " as the lower-case analyses write them.
  void appendLowerCaseSamples(BRSearchUtil::String& text) const;
  // " STOPWORDLIST list" and " ALLOW SEARCHTOKENS " when set.
  void appendStopwordsAndSearchTokens(BRSearchUtil::String& text) const;

  int numGroups;
  std::vector<BRSearchUtil::String> fields;
  int numSamples = NOT_SET;
  bool useAllData = false;
  BRSearchUtil::String stopwordList;
  bool allowSearchTokens = false;
};
