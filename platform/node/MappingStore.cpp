/*
 * Seeds the mapping database with one built-in parameter document and reads that parameter back as
 * a bounded number. The same builder supplies both the document to store and the key to look it
 * up, so open() and resultCount() agree on its unique term. resultCount() looks the document up in
 * the index on each call and keeps no copy.
 */
#include "platform/node/MappingStore.h"

#include <algorithm>

#include "platform/node/NumberText.h"

namespace node {

StoredDoc MappingStore::resultCountParameter() {
  auto text = [](const char* name, const char* value) { return StoredField{name, "", "", value}; };
  StoredDoc doc;
  doc.keyFields = "@type,namespace,input";
  doc.fields = {text("@type", "parameter"),
                text("custom", "false"),
                text("default", "10"),
                text("hardmax", "1000"),
                text("hardmin", "1"),
                text("input", "resultcount"),
                text("language", "--"),
                text("namespace", "default"),
                StoredField{"output", "mapping", "1.0000000E+001", "10"},
                text("publicDescription",
                     "Number of matches that a query prints when it names no result range")};
  return doc;
}

void MappingStore::open() {
  index_.create();
  StoredDoc parameter = resultCountParameter();
  Xapian::Database db = index_.reader();
  const std::string unique = Index::uniqueTerm(parameter);
  // An empty posting list means that no document carries the key yet. A stored parameter is left
  // alone, so a changed value survives a restart.
  if (db.postlist_begin(unique) == db.postlist_end(unique)) {
    IndexChange change;
    change.kind = ChangeKind::ADD;
    change.docs.push_back(parameter);
    index_.apply(change);
  }
}

int MappingStore::resultCount() const {
  Xapian::Database db = index_.reader();
  const std::string unique = Index::uniqueTerm(resultCountParameter());
  Xapian::PostingIterator it = db.postlist_begin(unique);
  if (it == db.postlist_end(unique)) return DEFAULT_RESULT_COUNT;
  StoredDoc stored = StoredDoc::unserialise(db.get_document(*it).get_data());
  long value = 0;
  if (!parseInteger(stored.text("output"), value)) return DEFAULT_RESULT_COUNT;
  long lowest = 1, highest = 1000;
  parseInteger(stored.text("hardmin"), lowest);
  parseInteger(stored.text("hardmax"), highest);
  // std::clamp requires ordered bounds, so the upper one is raised when needed: stored bounds of
  // 50 and 20 make the result 50.
  return static_cast<int>(std::clamp(value, lowest, std::max(lowest, highest)));
}

}  // namespace node
