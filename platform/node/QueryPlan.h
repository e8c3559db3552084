#pragma once

#include <xapian.h>

#include <string>
#include <vector>

namespace node {

// A clause that adds a numeric field to the score (or multiplies by it).
struct RankClause {
  std::string field;
  double weight = 1.0;
  double defaultScore = 0.0;
  bool multiplied = false;
};

// A sub-query whose tag is reported for the documents that it matches.
struct TaggedClause {
  std::string tag;
  Xapian::Query query;
};

struct PrintOptions {
  bool requested = false;
  bool allFields = false;
  std::vector<std::string> fields;
  int termsPerField = 0;  // 0: whole fields
  int lower = -1;         // -1: not given
  int upper = -1;
  bool kwic = false;
  int kwicWindow = 15;
};

// Everything a query command asks for, ready to run.
struct QueryPlan {
  bool mappings = false;  // the command searches the mapping collection
  Xapian::Query query;
  std::vector<TaggedClause> tags;
  std::vector<RankClause> ranks;
  std::string metric;  // empty: the node's default ranking
  unsigned timeoutSeconds = 0;
  int resultsLimit = -1;
  std::string sortField;  // LEXRANK
  int sortTokens = 0;
  bool sortAscending = false;
  PrintOptions print;
  bool expansionsExceeded = false;  // a wildcard matched more terms than searched
};

}  // namespace node
