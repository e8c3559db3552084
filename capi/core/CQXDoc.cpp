/*
 * Builds, reads and writes one document whose fields live in a multimap sorted by name. The add
 * and set methods check the name, build a field object and hand it to replaceField, which erases
 * what the name held before storing it, so a refused name leaves the document unchanged. Reply
 * text goes through addResponseField, which spares a number of the same name. summaryFields
 * reserves the names that external fields emit as summaries and has to stay in step with those
 * fields. Writing walks the map in order and closes the doc element even when a field throws.
 */
#include "capi/core/CQXDoc.h"

#include <exception>

#include "capi/base/APIGlobals.h"
#include "capi/base/CommandValue.h"
#include "capi/base/EQXAPIException.h"
#include "capi/base/QXStringUtil.h"
#include "capi/core/CQXExternalFieldInstance.h"
#include "capi/core/CQXNumericFieldInstance.h"
#include "capi/core/CQXRemoveFieldInstance.h"
#include "capi/core/CQXRequestTextFieldInstance.h"
#include "capi/core/CQXResponseTextFieldInstance.h"
#include "capi/core/DocSetXML.h"
#include "capi/util/TokenStreamText.h"

using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

namespace {

// Passed to languageOf when the caller names no language.
constexpr const char* kDefaultLanguageCode = "--";

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII ranges keep the rule independent of the locale; bytes of multi-byte UTF-8 characters
// match none of them and are refused.
bool isFirstNameChar(char c) { return isAsciiLetter(c) || c == '@' || c == '/' || c == '*'; }
// A superset of the first-character rule: "a1" and "@a.b" pass, while "1a" fails on its first
// character.
bool isNameChar(char c) {
  return isFirstNameChar(c) || isAsciiDigit(c) || c == '_' || c == '.' || c == '-';
}

CQXTokenizerConfig::Language languageOf(const String& languageCode) {
  return CQXTokenizerConfig::getLanguageFromCode(languageCode);
}

// True for classes derived from the numeric one as well, so callers need not know the exact kind.
bool isNumeric(const IQXFieldInstance& field) {
  return dynamic_cast<const CQXNumericFieldInstance*>(&field) != nullptr;
}

}  // namespace

CQXDoc::CQXDoc(CQXDoc&& replyDoc) noexcept
    : fields(std::move(replyDoc.fields)),
      tags(std::move(replyDoc.tags)),
      summaryFields(std::move(replyDoc.summaryFields)),
      partitionID(replyDoc.partitionID),
      nodeName(std::move(replyDoc.nodeName)) {
  // A moved-from map is only guaranteed to be valid, not empty; clearing it makes the promise that
  // the source has no fields hold on every library.
  replyDoc.fields.clear();
}

CQXDoc::~CQXDoc() = default;

// Name rules

String CQXDoc::checkedNameCharacters(const String& name) {
  // The checks run on the trimmed copy, so " price " is accepted and stored as "price"; messages
  // quote the name as the caller gave it.
  String trimmed = name.trimmed();
  if (trimmed.getLength() == 0) throw EQXIllegalArgumentException("Field name may not be empty");
  if (!isFirstNameChar(trimmed[0])) {
    throw EQXIllegalArgumentException(
        "The first character in a field name must be a-z, A-Z, '@', '/', or '*'. Invalid Field "
        "Name: [" +
        name + "]");
  }
  for (unsigned i = 1; i < trimmed.getLength(); ++i) {
    if (!isNameChar(trimmed[i])) {
      throw EQXIllegalArgumentException(
          "The remaining characters in a field name must be a-z, A-Z, 0-9, '@', '/', '*', '_', "
          "'.', or '-'. Invalid Field Name: [" +
          name + "]");
    }
  }
  return trimmed;
}

// Comparing after trimming means " @id " is refused just like "@id". setId and addResponseField do
// not come through here, which is how the key fields can still be stored.
void CQXDoc::validateFieldName(const String& name) {
  const String trimmed = checkedNameCharacters(name);
  if (trimmed == ID_FIELD || trimmed == TYPE_FIELD) {
    throw EQXIllegalArgumentException("Attempt to alter a key field.");
  }
}

String CQXDoc::checkedType(const String& type) {
  String trimmed = type.trimmed();
  if (trimmed.getLength() == 0) throw EQXIllegalArgumentException("Doc type cannot be empty.");
  for (unsigned i = 0; i < trimmed.getLength(); ++i) {
    // Inner blanks and punctuation fail here: " Order7 " gives "Order7", but "order 7" throws.
    if (!isAsciiLetter(trimmed[i]) && !isAsciiDigit(trimmed[i])) {
      throw EQXIllegalArgumentException("Doc type \"" + type +
                                        "\" is not composed of only alphanumeric characters");
    }
  }
  return trimmed;
}

// The lookup needs the trimmed name, because summary names are stored trimmed; the untrimmed one
// serves only the message. Without this guard a field could be stored under a name that an
// external field also writes as its summary.
void CQXDoc::guardSummary(const String& trimmedName, const String& name) const {
  if (summaryFields.count(trimmedName) != 0) {
    throw EQXIllegalArgumentException("Field " + name +
                                      " exists as a summary field and cannot be overridden or "
                                      "removed");
  }
}

String CQXDoc::checkedNewName(const String& name) const {
  validateFieldName(name);
  String trimmed = name.trimmed();
  guardSummary(trimmed, name);
  return trimmed;
}

// Storing fields

void CQXDoc::eraseFields(const String& trimmedName, Replace mode) {
  const auto range = fields.equal_range(trimmedName);
  for (auto it = range.first; it != range.second;) {
    if (mode == Replace::KEEP_NUMBERS && isNumeric(*it->second)) {
      ++it;
      continue;
    }
    // An external field takes its summary name with it; otherwise guardSummary would go on
    // refusing a name that no field writes any more.
    if (auto* external = dynamic_cast<CQXExternalFieldInstance*>(it->second.get())) {
      summaryFields.erase(external->getSummaryFieldName());
    }
    // Erasing from a multimap invalidates only the erased iterator, so range.second stays a valid
    // end and the returned iterator continues the walk.
    it = fields.erase(it);
  }
}

// The new field is complete before anything is erased, so an exception while checking or building
// it leaves the old one in place.
void CQXDoc::replaceField(std::unique_ptr<IQXFieldInstance> field, Replace mode) {
  eraseFields(field->getName(), mode);
  addFieldBeside(std::move(field));
}

// Multimap emplace inserts at the end of the equal names, which keeps fields of one name in the
// order they were added.
void CQXDoc::addFieldBeside(std::unique_ptr<IQXFieldInstance> field) {
  const String name = field->getName();
  fields.emplace(name, std::move(field));
}

// Key

void CQXDoc::setId(const String& id) {
  // The checks use the trimmed id, and that is also what gets stored, so "  7 " becomes the key
  // part "7". The field is built directly because checkedNewName would reject the key name.
  const String trimmed = id.trimmed();
  if (trimmed.getLength() == 0) throw EQXIllegalArgumentException("Doc id cannot be empty.");
  CommandValue::check(trimmed, CommandValue::RAW_TEXT, "Doc id");
  if (!docsetxml::isXMLText(trimmed)) {
    throw EQXIllegalArgumentException("Doc id \"" + id + "\" is not well-formed UTF-8 text");
  }
  auto field = std::make_unique<CQXLiteralFieldInstance>(ID_FIELD, trimmed);
  // Variants and lower-casing are switched off on the field so that the id is kept as an exact
  // literal.
  field->setAddVariants(false);
  field->setLowerCase(false);
  replaceField(std::move(field));
}

// Stored as a response text field, since addResponseField accepts key names. Its silent return on
// blank text cannot occur here: checkedType has already thrown for an empty type.
void CQXDoc::setType(const String& type) { addResponseField(TYPE_FIELD, 0, checkedType(type)); }

// Adding fields

void CQXDoc::addText(const String& name, const String& raw, const String& languageCode,
                     bool isPhrase) {
  const String trimmed = checkedNewName(name);
  // The name is checked before this return, so a bad name throws even with blank text. A blank
  // text leaves any existing field of the name untouched rather than emptying it.
  if (raw.blank()) return;
  const auto language = languageOf(languageCode);
  replaceField(std::make_unique<CQXRequestTextFieldInstance>(trimmed, raw, language, isPhrase));
}

void CQXDoc::addTokens(const String& name, const String& raw, const String& languageCode) {
  addText(name, raw, languageCode, false);
}

void CQXDoc::addTokens(const String& name, const String& raw) {
  addText(name, raw, kDefaultLanguageCode, false);
}

void CQXDoc::addPhrase(const String& name, const String& raw, const String& languageCode) {
  addText(name, raw, languageCode, true);
}

void CQXDoc::appendText(const String& name, const String& raw, bool isPhrase) {
  validateFieldName(name);
  if (raw.blank()) return;
  // The first append creates the field. A name reserved for a summary is not in the map, so it
  // also takes this branch and is refused by addText's guard.
  if (!fieldExists(name)) {
    addText(name, raw, kDefaultLanguageCode, isPhrase);
    return;
  }
  // The pointer refers to the field owned by the map, so the text is extended in place and the
  // field keeps its language.
  auto* text = findField<CQXRequestTextFieldInstance>(name);
  if (text == nullptr) {
    throw EQXIllegalArgumentException("Attempt to append text to field " + name +
                                      " which is not a text field.");
  }
  text->append(raw, isPhrase);
}

void CQXDoc::appendTokens(const String& name, const String& raw) { appendText(name, raw, false); }

void CQXDoc::appendPhrase(const String& name, const String& raw) { appendText(name, raw, true); }

void CQXDoc::setLanguage(const String& name, const String& languageCode) {
  // Existence is tested first only to tell a missing field from one of the wrong kind, as
  // findField gives null for both.
  if (!fieldExists(name)) {
    throw EQXIllegalArgumentException("Attempt to set language for field " + name +
                                      " which does not exist in document.");
  }
  auto* text = findField<CQXRequestTextFieldInstance>(name);
  if (text == nullptr) {
    throw EQXIllegalArgumentException("Attempt to set language for field " + name +
                                      " which is not a text field.");
  }
  text->setLanguage(languageOf(languageCode));
}

void CQXDoc::addExternalTokens(const String& name, const String& fileName,
                               const String& languageCode) {
  const String trimmed = checkedNewName(name);
  // Unlike blank text, a blank file name is an error and not a request to add nothing.
  if (fileName.blank()) throw EQXIllegalArgumentException("Empty file name given.");
  const auto language = languageOf(languageCode);
  replaceField(std::make_unique<CQXExternalFieldInstance>(trimmed, fileName, language));
}

void CQXDoc::addExternalTokens(const String& name, const String& fileName) {
  addExternalTokens(name, fileName, kDefaultLanguageCode);
}

void CQXDoc::setFloatNumericField(const String& name, float value) {
  replaceField(std::make_unique<CQXFloatNumericFieldInstance>(checkedNewName(name), value));
}

void CQXDoc::setFloatMMapNumericField(const String& name, float value) {
  replaceField(std::make_unique<CQXFloatMMapNumericFieldInstance>(checkedNewName(name), value));
}

void CQXDoc::setInt32NumericField(const String& name, int32_t value) {
  replaceField(std::make_unique<CQXInt32NumericFieldInstance>(checkedNewName(name), value));
}

void CQXDoc::setInt32MMapNumericField(const String& name, int32_t value) {
  replaceField(std::make_unique<CQXInt32MMapNumericFieldInstance>(checkedNewName(name), value));
}

void CQXDoc::setNumericField(const String& name, float value) { setFloatNumericField(name, value); }

// Stores a removal marker under the name, in place of any local fields, and it is written along
// with the document. removeField, in contrast, only drops the fields from this object.
void CQXDoc::removeFieldFromServer(const String& name) {
  replaceField(std::make_unique<CQXRemoveFieldInstance>(checkedNewName(name)));
}

void CQXDoc::addResponseField(const String& name, int32_t fieldType, const String& text) {
  // Tested before the name rules, so a blank name is ignored here instead of raising the
  // empty-name exception.
  if (name.blank() || text.blank()) return;
  const String trimmed = checkedNameCharacters(name);
  guardSummary(trimmed, name);
  if (!docsetxml::isXMLText(text)) {
    throw EQXIllegalArgumentException("Field " + name + " holds text that XML cannot carry");
  }
  auto field = std::make_unique<CQXResponseTextFieldInstance>(trimmed, text);
  field->setFieldType(fieldType);
  // If a reply gives "price" first as the number 5 and then as the text "5.00", the number
  // survives and both can be read. An earlier text of that name is still replaced.
  replaceField(std::move(field), Replace::KEEP_NUMBERS);
}

// Removing an absent field does nothing, but key names and summary names throw. To free a summary
// name, remove its external source field.
void CQXDoc::removeField(const String& name) { eraseFields(checkedNewName(name), Replace::ALL); }

// Summaries and external fields

CQXExternalFieldInstance& CQXDoc::externalField(const String& name) const {
  if (!fieldExists(name)) throw EQXIllegalArgumentException("Field " + name + " does not exist");
  auto* external = findField<CQXExternalFieldInstance>(name);
  if (external == nullptr) {
    throw EQXIllegalArgumentException("Field " + name + " is not external");
  }
  return *external;
}

void CQXDoc::summarize(const String& dest, const String& source, int32_t maxLen) {
  CQXExternalFieldInstance& external = externalField(source);
  validateFieldName(dest);
  // Both checks have passed by now, so a refused call leaves the previous summary intact.
  // Summarizing "body" into "abstract" and later into "teaser" frees "abstract" and reserves
  // "teaser".
  summaryFields.erase(external.getSummaryFieldName());
  external.setSummary(dest.trimmed(), maxLen);
  summaryFields.insert(dest.trimmed());
}

// Flattens the token text first and then decodes entities, so "&amp;" comes back as "&".
String CQXDoc::getSummary(const String& name) {
  String plain;
  tokenTextToPlainText(externalField(name).getSummaryText(), plain);
  return decodeXMLEntities(plain);
}

String CQXDoc::getExternalFilePath(const String& name) const {
  return externalField(name).getFilePath();
}

// Reading

bool CQXDoc::fieldExists(const String& name) const { return fields.count(name.trimmed()) != 0; }

bool CQXDoc::fieldIsNumeric(const String& name) const {
  return findField<CQXNumericFieldInstance>(name) != nullptr;
}

// The exact kinds: the "MMap" classes derive from the plain ones.
bool CQXDoc::fieldIsFloatNumeric(const String& name) const {
  // The cast also matches the derived MMap class; comparing the field type is what excludes it.
  const auto* field = findField<CQXFloatNumericFieldInstance>(name);
  return field != nullptr && field->getFieldType() == IQXFieldInstance::FLOAT;
}

bool CQXDoc::fieldIsFloatMMapNumeric(const String& name) const {
  return findField<CQXFloatMMapNumericFieldInstance>(name) != nullptr;
}

bool CQXDoc::fieldIsInt32Numeric(const String& name) const {
  const auto* field = findField<CQXInt32NumericFieldInstance>(name);
  return field != nullptr && field->getFieldType() == IQXFieldInstance::INT32;
}

bool CQXDoc::fieldIsInt32MMapNumeric(const String& name) const {
  return findField<CQXInt32MMapNumericFieldInstance>(name) != nullptr;
}

// Skips numbers, so a name with both number and text yields the text. A missing field and a purely
// numeric one both give an empty string.
String CQXDoc::getField(const String& name) const {
  const auto range = fields.equal_range(name.trimmed());
  for (auto it = range.first; it != range.second; ++it) {
    if (!isNumeric(*it->second)) return it->second->getValue();
  }
  return {};
}

// A missing field or one of another kind reads as 0, the same as a stored 0; callers who must tell
// them apart can ask fieldIsNumeric first.
float CQXDoc::getFloatNumericField(const String& name) const {
  const auto* field = findField<CQXFloatNumericFieldInstance>(name);
  return field != nullptr ? field->getFloatValue() : 0.0f;
}

float CQXDoc::getNumericField(const String& name) const { return getFloatNumericField(name); }

int32_t CQXDoc::getInt32NumericField(const String& name) const {
  const auto* field = findField<CQXInt32NumericFieldInstance>(name);
  return field != nullptr ? field->getInt32Value() : 0;
}

// A number that a reply gave without text has no text to show.
String CQXDoc::getResponseFieldText(const String& name) const {
  if (!fieldExists(name)) return {};
  // Looked for before the numeric test, because a name may hold a number and a text and the text
  // must win.
  if (const auto* response = findField<CQXResponseTextFieldInstance>(name)) {
    return response->getRawValue();
  }
  if (fieldIsNumeric(name)) return {};
  throw EQXDocFormatException(
      "this method can only be called on Docs produced from a query response");
}

// A name appears once for each field stored under it, in map order, so duplicates are possible.
std::vector<String> CQXDoc::getFieldNames() const {
  std::vector<String> names;
  names.reserve(fields.size());
  for (const auto& entry : fields) names.push_back(entry.first);
  return names;
}

// Writing

StreamInterface& CQXDoc::write(StreamInterface& stream) {
  docsetxml::put(stream, "<doc key=\"");
  docsetxml::put(stream, getKeyFieldNames());
  docsetxml::put(stream, "\">\n");
  // The element is closed and flushed before the exception goes on, so the enclosing set can
  // continue with its next document after a tokenizer failure.
  try {
    writeFields(stream);
  } catch (...) {
    docsetxml::put(stream, "</doc>\n");
    stream.flush();
    throw;
  }
  docsetxml::put(stream, "</doc>\n");
  // The trace comes first because checkStream then throws; the flush has its own test, since
  // buffered output may fail only at that point.
  if (stream.hasError()) {
    qxTrace(APIGlobals::TRACE_FAILURE,
            [] { return "Unable to write stream.  Throwing exception"; });
    docsetxml::checkStream(stream, "Unable to write stream: ");
  }
  stream.flush();
  if (stream.hasError()) {
    qxTrace(APIGlobals::TRACE_FAILURE,
            [] { return "Unable to flush stream.  Throwing exception"; });
    docsetxml::checkStream(stream, "Unable to flush stream: ");
  }
  return stream;
}

// Every field, then the list of those that were written. A field that could
// not be tokenized is left out of the list and reported after it.
void CQXDoc::writeFields(StreamInterface& stream) {
  // Points at the map's own keys, which stay put because the map is not changed during the walk.
  std::vector<const String*> written;
  written.reserve(fields.size());
  std::exception_ptr nonFatal;
  for (const auto& [name, field] : fields) {
    try {
      field->write(stream);
      // Reached only if the write did not throw, which keeps a failed field out of the @fields
      // list.
      written.push_back(&name);
    } catch (const EQXNonFatalTokenizerException& e) {
      nonFatal = std::current_exception();
      qxTrace(APIGlobals::TRACE_DETAIL, [&] {
        return String("Caught non-fatal tokenizer exception: ") + e.getMessage() +
               ". Continuing with document streaming.";
      });
    }
    // Stops at the first broken stream instead of converting the remaining fields for nothing.
    docsetxml::checkStream(stream, "Unable to write stream: ");
  }
  docsetxml::put(stream, "<field name=\"@fields\">\n@fields\n");
  for (const String* name : written) {
    docsetxml::put(stream, *name);
    docsetxml::put(stream, "\n");
  }
  docsetxml::put(stream, "</field>\n");
  docsetxml::checkStream(stream, "Unable to write stream: ");
  // Rethrown last, so the field list is already complete. If several fields fail, the latest
  // exception is the one reported.
  if (nonFatal) std::rethrow_exception(nonFatal);
}
