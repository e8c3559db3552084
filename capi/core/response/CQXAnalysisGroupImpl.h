#pragma once

#include <memory>
#include <vector>

#include "searchutil/base/String.h"

class IQXQuery;

// Names a group of a reply: the position of its analysis among the reply's
// analyses, counted from 1, and the group's id. (-1, -1) stands for the
// documents of no group.
struct AnalysisGroupKey {
  int analysis = -1;
  int group = -1;

  bool operator==(const AnalysisGroupKey& other) const = default;
  bool operator<(const AnalysisGroupKey& other) const {
    return analysis != other.analysis ? analysis < other.analysis : group < other.group;
  }
};

// One group that a grouping analysis found, as the reply describes it.
// Owned by its response; one thread at a time.
class IQXAnalysisGroup {
 public:
  virtual ~IQXAnalysisGroup() = default;
  virtual int getId() const = 0;
  virtual AnalysisGroupKey getGroupKey() const = 0;
  virtual BRSearchUtil::String getTotal() const = 0;
  // A new query (the caller's) that finds the group's documents. A query
  // text that holds a control byte throws EQXIllegalArgumentException.
  virtual std::unique_ptr<IQXQuery> getQuery() const = 0;
  virtual BRSearchUtil::String getType() const = 0;
  virtual BRSearchUtil::String getLabel() const = 0;
};

// The groups of one analysis in reply order; the list owns them.
using AnalysisGroupList = std::vector<std::unique_ptr<IQXAnalysisGroup>>;

class CQXAnalysisGroupImpl : public IQXAnalysisGroup {
 public:
  CQXAnalysisGroupImpl(AnalysisGroupKey key, const BRSearchUtil::String& total,
                       const BRSearchUtil::String& type, const BRSearchUtil::String& label)
      : key(key), total(total), type(type), label(label) {}

  int getId() const override { return key.group; }
  AnalysisGroupKey getGroupKey() const override { return key; }
  BRSearchUtil::String getTotal() const override { return total; }
  // The query text goes back to the server as it came, except that inside a
  // phrase '&' and '<' become entities, and so does a double quote that is
  // followed by a blank (it does not end the phrase).
  std::unique_ptr<IQXQuery> getQuery() const override;
  BRSearchUtil::String getType() const override { return type; }
  BRSearchUtil::String getLabel() const override { return label; }

  void setQueryText(const BRSearchUtil::String& text) { queryText = text; }

  // The escaping of getQuery.
  static BRSearchUtil::String escapeQueryText(const BRSearchUtil::String& text);

 private:
  AnalysisGroupKey key;
  BRSearchUtil::String total;
  BRSearchUtil::String type;
  BRSearchUtil::String label;
  BRSearchUtil::String queryText;
};
