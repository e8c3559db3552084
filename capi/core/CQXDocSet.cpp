/*
 * Owns documents in insertion order, finds them by key and writes them as one docset element. The
 * key index and the scores hold plain pointers into the owned list, so every removal clears those
 * entries before the document is destroyed, and the watcher is told earlier still. Writing
 * collects tokenizer failures and reports them once the element is closed.
 */
#include "capi/core/CQXDocSet.h"

#include <algorithm>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXDoc.h"
#include "capi/core/DocSetXML.h"

using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

CQXDocSet::~CQXDocSet() { dropAll(); }

// Trims as setId and setType do, so a lookup matches however the caller padded the parts.
CQXDocKey CQXDocSet::keyOf(const String& id, const String& type) {
  return CQXDocKey(id.trimmed(), type.trimmed());
}

IQXDoc* CQXDocSet::find(const CQXDocKey& key) const {
  const auto it = docsByKey.find(key);
  return it == docsByKey.end() ? nullptr : it->second;
}

// The key is tested after the document has trimmed and checked id and type,
// so " 7" and "7" are one key.
IQXDoc& CQXDocSet::add(const String& id, const String& type) {
  auto doc = std::make_unique<CQXDoc>();
  doc->setId(id);
  doc->setType(type);
  if (find(doc->getKey()) != nullptr) {
    throw EQXIllegalArgumentException("A Doc with the given key <" + id + "," + type +
                                      "> already exists in the DocSet.");
  }
  return insertDoc(std::move(doc));
}

IQXDoc& CQXDocSet::insertDoc(std::unique_ptr<IQXDoc> doc) {
  IQXDoc& inserted = *doc;
  docs.push_back(std::move(doc));
  // Assignment, not insertion: a later document of the same key takes over the index entry, while
  // the earlier one stays in the list.
  docsByKey[inserted.getKey()] = &inserted;
  return inserted;
}

bool CQXDocSet::remove(const CQXDocKey& key) {
  IQXDoc* doc = find(key);
  if (doc == nullptr) return false;
  // Called while the document is alive and still indexed, so the watcher can read it.
  if (watcher != nullptr) watcher->docLeaving(*doc);
  docsByKey.erase(key);
  // Scores are keyed by address; a leftover entry could be picked up by a later document allocated
  // at the same place.
  scores.erase(doc);
  docs.erase(
      std::find_if(docs.begin(), docs.end(), [&](const auto& kept) { return kept.get() == doc; }));
  // An earlier document of the same key becomes reachable again.
  for (auto it = docs.rbegin(); it != docs.rend(); ++it) {
    if ((*it)->getKey() == key) {
      docsByKey[key] = it->get();
      break;
    }
  }
  return true;
}

bool CQXDocSet::remove(const String& id, const String& type) { return remove(keyOf(id, type)); }

void CQXDocSet::clear() {
  if (watcher != nullptr) watcher->allDocsLeaving();
  dropAll();
}

void CQXDocSet::dropAll() {
  docsByKey.clear();
  scores.clear();
  docs.clear();
}

bool CQXDocSet::contains(const CQXDocKey& key) const { return find(key) != nullptr; }

bool CQXDocSet::contains(const String& id, const String& type) const {
  return contains(keyOf(id, type));
}

std::unique_ptr<IQXDocSetIterator> CQXDocSet::getIterator() const {
  return std::make_unique<CQXDocSetIterator>(docs);
}

IQXDoc& CQXDocSet::get(const CQXDocKey& key) const {
  IQXDoc* doc = find(key);
  if (doc == nullptr) {
    throw EQXNoSuchElementException("Document <" + key.toString() + "> does not exist");
  }
  return *doc;
}

IQXDoc& CQXDocSet::get(const String& id, const String& type) const { return get(keyOf(id, type)); }

float CQXDocSet::getScore(const String& id, const String& type) const {
  IQXDoc* doc = find(keyOf(id, type));
  if (doc == nullptr) {
    throw EQXNoSuchElementException("Document <" + id + "," + type + "> does not exist");
  }
  const auto it = scores.find(doc);
  // A document without a score reads as 0; only an unknown key throws.
  return it == scores.end() ? 0.0f : it->second;
}

// Going through get makes an unknown key throw before a score entry is created.
void CQXDocSet::setScore(const CQXDocKey& key, float score) { scores[&get(key)] = score; }

void CQXDocSet::setScore(const String& id, const String& type, float score) {
  setScore(keyOf(id, type), score);
}

IQXDoc& CQXDocSetIterator::next() {
  if (!hasNext()) {
    throw EQXNoSuchElementException(
        "CQXDocSetIterator::next() : iterator has no IQXDocs to return");
  }
  // Positions index the live list, so a document added during the walk is still reached, while
  // removing an earlier one shifts the rest down.
  return *docs[position++];
}

// Writing

StreamInterface& CQXDocSet::write(StreamInterface& stream) {
  docsetxml::put(stream, "<docset>\n");
  stream.flush();
  docsetxml::checkStream(stream, "Unable to write stream: ");
  writeDocs(stream);
  return stream;
}

void CQXDocSet::writeDocs(StreamInterface& stream) {
  String failures = "CQXDocSet::write() failure(s): \n";
  std::vector<uint32_t> failedDocs;
  for (uint32_t position = 0; position < docs.size(); ++position) {
    IQXDoc& doc = *docs[position];
    try {
      doc.write(stream);
    } catch (const EQXNonFatalTokenizerException& e) {
      qxTrace(APIGlobals::TRACE_DETAIL, [&] {
        return String("Caught non-fatal tokenizer exception: ") + e.getMessage() +
               ". Continuing with rest of document set.";
      });
      // Positions count from 0 in insertion order: if the second of three documents fails, the
      // list holds 1 and the third is still written.
      failedDocs.push_back(position);
      failures += e.getMessage() + String(" [doc id: ") + doc.getId() + "] \n";
    } catch (const EQXIOException& e) {
      qxTrace(APIGlobals::TRACE_DETAIL, [&] {
        return String("Caught IO exception: ") + e.getMessage() + ". Closing document set.";
      });
      // After a stream failure nothing more is converted; the closing tag is attempted and the
      // original exception passed on.
      docsetxml::put(stream, "</docset>");
      stream.flush();
      throw;
    }
  }
  docsetxml::put(stream, "</docset>");
  docsetxml::checkStream(stream, "Unable to write stream: ");
  docsetxml::flushStream(stream);
  // Thrown only after the closing tag is flushed, so the caller has a complete docset despite the
  // failures.
  if (!failedDocs.empty()) throw EQXIndexRequestConvertException(failures, failedDocs, nullptr);
}
