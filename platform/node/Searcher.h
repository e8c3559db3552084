#pragma once

#include <xapian.h>

#include <string>

#include "platform/node/QueryPlan.h"

namespace node {

// Runs a translated query over one view of a database and writes the query
// reply: the counts, then the printed documents with their id, type, tags,
// requested fields and excerpts. Printed documents are counted from 0;
// results[a-b] prints the matches a to b - 1, and without a range the first
// defaultResults are printed. Throws NodeError for a query that Xapian
// cannot run (near and order over operands that have no positions).
class Searcher {
 public:
  Searcher(const Xapian::Database& db, std::string nodeName, int defaultResults)
      : db_(db), nodeName_(std::move(nodeName)), defaultResults_(defaultResults) {}

  std::string run(const QueryPlan& plan) const;

 private:
  const Xapian::Database& db_;
  std::string nodeName_;
  int defaultResults_;
};

}  // namespace node
