/*
 * Builds mapping entries from the reply to a mapping query. A doc element opens a plain collecting
 * document, its fields are added as their end tags arrive, and the end tag of the doc turns it
 * into the entry of its type and stores it with its score. Failures go through one method that
 * records a message and aborts the parse, after which end tags do nothing.
 */
#include "capi/core/response/CQXMappingQueryResponseParser.h"

#include <cstring>
#include <exception>

#include "capi/core/CQXParameterDoc.h"
#include "capi/core/IQXFieldInstance.h"

using BRSearchUtil::String;

namespace {

// Must cover the type numbers that fieldTypeName knows: the search tries 0 to 6, and a name beyond
// them would be read as text.
constexpr int kFieldTypeCount = 7;

// The number of a field type name; absent or unknown names are 0 (text).
int fieldTypeNumber(const char* name) {
  if (name == nullptr) return 0;
  for (int type = 0; type < kFieldTypeCount; ++type) {
    if (IQXFieldInstance::fieldTypeName(type) == name) return type;
  }
  return 0;
}

using Build = std::unique_ptr<CQXMappingDoc> (*)(CQXMappingDoc&&);

template <class Entry>
std::unique_ptr<CQXMappingDoc> build(CQXMappingDoc&& collected) {
  // Through the reply-document constructor, which reads the language too.
  return std::make_unique<Entry>(static_cast<CQXDoc&&>(collected));
}

// Pairs a type name with its build function; a new entry class needs only a row in the table
// below.
struct EntryKind {
  const char* type;
  Build make;
};

constexpr EntryKind kEntryKinds[] = {
    {"alias", build<CQXAliasDoc>},
    {"related", build<CQXRelatedDoc>},
    {"parameter", build<CQXParameterDoc>},
    {"bestbet", build<CQXBestBetDoc>},
};

// The entry of the collected document's type; its fields move over.
std::unique_ptr<CQXMappingDoc> entryOf(CQXMappingDoc&& collected) {
  // Taken before the document is moved from, as the comparisons below need it.
  const String type = collected.getType();
  for (const EntryKind& kind : kEntryKinds) {
    if (type == kind.type) return kind.make(std::move(collected));
  }
  return build<CQXMappingDoc>(std::move(collected));
}

}  // namespace

CQXMappingQueryResponseParser::CQXMappingQueryResponseParser(CQXQueryResponse& response)
    : response(response) {}

void CQXMappingQueryResponseParser::reset() {
  CQXResponseParser::reset();
  response.clear();
  score = 0.0f;
  currentDoc.reset();
  inField = false;
  numericDepth = 0;
  fieldName = "";
  fieldText = "";
  fieldType = 0;
  weight = 0.0f;
  hasWeight = false;
}

void CQXMappingQueryResponseParser::fail(const String& reason) {
  // The first error wins: a later failure must not replace its message.
  if (getErrorCode() != 0) return;
  setMessage(reason);
  abortParse(CONTENT_ERROR);
}

void CQXMappingQueryResponseParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  const Attributes list = countAttributes(attributes);
  if (std::strcmp(name, "request") == 0) {
    onRequest(list);
  } else if (std::strcmp(name, "results") == 0) {
    onResults(list);
  } else if (std::strcmp(name, "doc") == 0) {
    onDocStart(list);
  } else if (std::strcmp(name, "field") == 0) {
    onFieldStart(list);
  } else if (std::strcmp(name, "numeric") == 0 && inField) {
    ++numericDepth;
  }
}

void CQXMappingQueryResponseParser::endElement(const char* name) {
  CQXResponseParser::endElement(name);
  if (getErrorCode() != 0) return;
  if (std::strcmp(name, "numeric") == 0) {
    // A marker outside a field was not counted at its start, so the depth must not fall below
    // zero.
    if (numericDepth > 0) --numericDepth;
  } else if (std::strcmp(name, "field") == 0) {
    onFieldEnd();
  } else if (std::strcmp(name, "doc") == 0) {
    onDocEnd();
  }
}

// Text inside a "numeric" marker is not part of the field's text.
void CQXMappingQueryResponseParser::characterData(const char* data, int length) {
  CQXResponseParser::characterData(data, length);
  // Appends, because the text can arrive in several pieces. "5<numeric>005</numeric> km" gives "5
  // km".
  if (inField && numericDepth == 0) fieldText.append(data, static_cast<unsigned>(length));
}

void CQXMappingQueryResponseParser::onRequest(Attributes attributes) {
  const float duration = getFloatAttribute("duration", attributes);
  response.setRequestInfo(duration, getAttribute("request", "client", attributes, false));
}

void CQXMappingQueryResponseParser::onResults(Attributes attributes) {
  // A count that is absent becomes -1, which keeps it apart from a real 0.
  const int total = getIntAttribute("total", attributes, -1);
  const int matches = getIntAttribute("matches", attributes, -1);
  const int first = getIntAttribute("first", attributes, -1);
  const int last = getIntAttribute("last", attributes, -1);
  const int steps = getIntAttribute("steps", attributes, -1);
  response.setCounts(total, matches, first, last, steps);
  response.setFlags(findAttribute(attributes, "timeout") != nullptr,
                    findAttribute(attributes, "maxexpansions") != nullptr, false);
}

void CQXMappingQueryResponseParser::onDocStart(Attributes attributes) {
  if (currentDoc) return fail("doc element inside doc element.");
  // Only checks that the key is there; the value is not used, since the stored key comes from the
  // finished entry.
  getAttribute("doc", "key", attributes, true);
  const float docScore = getFloatAttribute("score", attributes);
  // The document is created only once both attributes have been read without error, so a non-null
  // currentDoc means an open, valid doc.
  if (getErrorCode() != 0) return;
  currentDoc = std::make_unique<CQXMappingDoc>();
  score = docScore;
}

// Each field starts without a weight: a weight belongs to the field that
// carries it, stored or not.
void CQXMappingQueryResponseParser::onFieldStart(Attributes attributes) {
  // Leaves inField false, so the text of a field outside a doc is ignored.
  if (!currentDoc) return;
  const String name = getAttribute("field", "name", attributes, true);
  if (getErrorCode() != 0) return;
  fieldName = name;
  fieldType = fieldTypeNumber(findAttribute(attributes, "type"));
  // The presence of the attribute decides, not its number: a value of "0" still makes a weighted
  // target.
  hasWeight = findAttribute(attributes, "value") != nullptr;
  weight = hasWeight ? getFloatAttribute("value", attributes) : 0.0f;
  fieldText = "";
  numericDepth = 0;
  inField = true;
}

void CQXMappingQueryResponseParser::onFieldEnd() {
  if (!inField) return;
  inField = false;
  // The flag is copied and cleared before the return for empty text, so a field without text
  // leaves no weight behind.
  const bool weighted = hasWeight;
  hasWeight = false;
  if (fieldText.getLength() == 0) return;
  try {
    if (weighted) {
      currentDoc->addMappingField(fieldName, fieldText, weight, false);
    } else {
      currentDoc->addResponseField(fieldName, fieldType, fieldText);
    }
  } catch (const std::exception& e) {
    fail(String("field ") + fieldName + " refused: " + e.what());
  }
}

void CQXMappingQueryResponseParser::onDocEnd() {
  if (!currentDoc) return;
  // Taken out of the member first, so that currentDoc is null on success and on failure alike, and
  // the next doc is not refused as nested.
  std::unique_ptr<CQXMappingDoc> collected = std::move(currentDoc);
  try {
    // The entry class can be chosen only now, because the type is itself read from the collected
    // fields.
    std::unique_ptr<CQXMappingDoc> entry = entryOf(std::move(*collected));
    // Copied before the entry is handed over; the pointer is null after the insert, and the score
    // still needs the key.
    const CQXDocKey key = entry->getKey();
    CQXDocSet& docs = response.docs();
    docs.insertDoc(std::move(entry));
    docs.setScore(key, score);
  } catch (const std::exception& e) {
    fail(String("doc refused: ") + e.what());
  }
  score = 0.0f;
}
