#pragma once

#include <xapian.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/node/StoredDoc.h"

namespace node {

// How an index command treats the documents it carries.
enum class ChangeKind { ADD, UPDATE, UPDATE_EXISTING, DELETE_DOCS, DELETE_QUERY, DEFINE };

struct IndexChange {
  ChangeKind kind = ChangeKind::ADD;
  std::vector<StoredDoc> docs;
  // For DELETE_QUERY: builds the query over the database being changed.
  std::function<Xapian::Query(const Xapian::Database&)> query;
};

struct ChangeResult {
  int documents = 0;
  int terms = 0;
  int deleted = 0;
  Xapian::rev revision = 0;
};

// One Xapian database folder. Any number of threads and processes may read
// and write it: each change opens the database for writing, applies all its
// documents in one transaction and commits before it returns, waiting while
// another process holds the write lock; a change that fails leaves the
// database as it was. Readers get a fresh view per call. Xapian errors pass
// on as Xapian::Error.
class Index {
 public:
  explicit Index(std::string path);

  // Creates the database when it does not exist yet.
  void create();
  Xapian::Database reader() const;
  ChangeResult apply(const IndexChange& change);

  // The value slot of a numeric field, when any document had one.
  static std::optional<Xapian::valueno> slotOf(const Xapian::Database& db,
                                               const std::string& field);
  static std::string uniqueTerm(const StoredDoc& doc);
  static constexpr std::size_t MAX_TERM_BYTES = 245;

 private:
  Xapian::WritableDatabase openForWriting() const;
  Xapian::Document build(Xapian::WritableDatabase& db, const StoredDoc& doc, int& terms) const;
  void store(Xapian::WritableDatabase& db, const StoredDoc& doc, ChangeResult& result) const;

  std::string path_;
  std::mutex writeMutex_;
};

}  // namespace node
