#pragma once

#include <string>

#include "platform/node/Index.h"

namespace node {

// The mapping collection: aliases, related terms, best bets and parameters,
// kept as documents keyed by type, namespace and input in a database of
// their own. It starts with one parameter, "resultcount", the number of
// matches that a query prints when it names no result range; DEFINE may
// change its value within its bounds. Thread-safe like Index.
class MappingStore {
 public:
  explicit MappingStore(const std::string& path) : index_(path) {}

  // Creates the collection and its parameter when they are missing.
  void open();
  Index& index() { return index_; }
  // The current value of "resultcount".
  int resultCount() const;

  static constexpr int DEFAULT_RESULT_COUNT = 10;

 private:
  static StoredDoc resultCountParameter();

  Index index_;
};

}  // namespace node
