/*
 * Forwards document operations to the native document through the peer handle and keeps no copy of
 * any field, so each read asks the native side again. Framework strings are converted on the way
 * in and native ones on the way out. Both conversions run inside the guarded block, so a failure
 * in them is translated in the same way as one from the native call itself.
 */
#include "proxies/PQXDoc.h"

#include "proxies/PQXDocKey.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

// The peer is a view: it never releases the document, and the owner's lifeline is what tells it
// that the document has ended.
PQXDoc::PQXDoc(IQXDoc* doc, std::shared_ptr<const PQXLifeline> owner)
    : peer_(PQXPeer<IQXDoc>::View(doc, std::move(owner))) {}

// The cast gives null for a null argument as well as for another kind of object, so both compare
// as false before any native call. After that the ids are compared first, and the types are read
// only when the ids match. A proxy whose document has ended makes the getters throw instead of
// returning false.
bool PQXDoc::Equals(const std::shared_ptr<basalt::search::ISearchDoc>& other) {
  auto doc = std::dynamic_pointer_cast<PQXDoc>(other);
  return doc && GetId() == doc->GetId() && GetType() == doc->GetType();
}

std::shared_ptr<PQXDocKey> PQXDoc::GetKey() {
  return PQXGuarded([&] {
    // The key is copied out of the document and PQXDocKey then holds a copy of its own, so the
    // result stays usable after this proxy is disposed.
    const CQXDocKey key = peer_->getKey();
    return std::make_shared<PQXDocKey>(key);
  });
}

// Needs no guard of its own because GetFloatNumericField already runs guarded.
float PQXDoc::GetFloatMMapNumericField(const basalt::search::String& fieldName) {
  return GetFloatNumericField(fieldName);
}

// Reads through the plain int32 reader, as the float form above does with its own kind.
int PQXDoc::GetInt32MMapNumericField(const basalt::search::String& fieldName) {
  return GetInt32NumericField(fieldName);
}

basalt::search::String PQXDoc::GetId() {
  return PQXGuarded([&] { return QXStringToString(peer_->getId()); });
}

basalt::search::String PQXDoc::GetType() {
  return PQXGuarded([&] { return QXStringToString(peer_->getType()); });
}

int PQXDoc::GetPartitionID() {
  return PQXGuarded([&] { return peer_->getPartitionID(); });
}

basalt::search::String PQXDoc::GetNodeName() {
  return PQXGuarded([&] { return QXStringToString(peer_->getNodeName()); });
}

// Calls a different native operation from RemoveFieldFromServer; the two are not interchangeable.
void PQXDoc::RemoveField(const basalt::search::String& fieldName) {
  PQXGuarded([&] { peer_->removeField(ToQXString(fieldName)); });
}

bool PQXDoc::FieldExists(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->fieldExists(ToQXString(fieldName)); });
}

bool PQXDoc::FieldIsNumeric(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->fieldIsNumeric(ToQXString(fieldName)); });
}

bool PQXDoc::FieldIsInt32Numeric(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->fieldIsInt32Numeric(ToQXString(fieldName)); });
}

bool PQXDoc::FieldIsFloatNumeric(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->fieldIsFloatNumeric(ToQXString(fieldName)); });
}

bool PQXDoc::FieldIsInt32MMapNumeric(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->fieldIsInt32MMapNumeric(ToQXString(fieldName)); });
}

bool PQXDoc::FieldIsFloatMMapNumeric(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->fieldIsFloatMMapNumeric(ToQXString(fieldName)); });
}

basalt::search::String PQXDoc::GetField(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return QXStringToString(peer_->getField(ToQXString(fieldName))); });
}

// Only reads a summary; Summarize is the call that asks the native document for one.
basalt::search::String PQXDoc::GetSummary(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return QXStringToString(peer_->getSummary(ToQXString(fieldName))); });
}

basalt::search::String PQXDoc::GetExternalFilePath(const basalt::search::String& fieldName) {
  return PQXGuarded(
      [&] { return QXStringToString(peer_->getExternalFilePath(ToQXString(fieldName))); });
}

// The three texts share one type, so the compiler will not notice swapped arguments; the order is
// field, tokens, language.
void PQXDoc::AddTokens(const basalt::search::String& fieldName,
                       const basalt::search::String& rawTokenString,
                       const basalt::search::String& language) {
  PQXGuarded([&] {
    peer_->addTokens(ToQXString(fieldName), ToQXString(rawTokenString), ToQXString(language));
  });
}

// Uses the native overload without a language, so no default language is chosen in this layer.
void PQXDoc::AddTokens(const basalt::search::String& fieldName,
                       const basalt::search::String& rawTokenString) {
  PQXGuarded([&] { peer_->addTokens(ToQXString(fieldName), ToQXString(rawTokenString)); });
}

void PQXDoc::AppendTokens(const basalt::search::String& fieldName,
                          const basalt::search::String& rawTokenString) {
  PQXGuarded([&] { peer_->appendTokens(ToQXString(fieldName), ToQXString(rawTokenString)); });
}

void PQXDoc::SetLanguage(const basalt::search::String& fieldName,
                         const basalt::search::String& language) {
  PQXGuarded([&] { peer_->setLanguage(ToQXString(fieldName), ToQXString(language)); });
}

// Unlike AddTokens, this has no form without a language.
void PQXDoc::AddPhrase(const basalt::search::String& fieldName,
                       const basalt::search::String& rawTokenString,
                       const basalt::search::String& language) {
  PQXGuarded([&] {
    peer_->addPhrase(ToQXString(fieldName), ToQXString(rawTokenString), ToQXString(language));
  });
}

void PQXDoc::AppendPhrase(const basalt::search::String& fieldName,
                          const basalt::search::String& rawTokenString) {
  PQXGuarded([&] { peer_->appendPhrase(ToQXString(fieldName), ToQXString(rawTokenString)); });
}

// The file name is passed on as plain text; this layer neither opens the file nor checks that it
// exists.
void PQXDoc::AddExternalTokens(const basalt::search::String& fieldName,
                               const basalt::search::String& fileName,
                               const basalt::search::String& language) {
  PQXGuarded([&] {
    peer_->addExternalTokens(ToQXString(fieldName), ToQXString(fileName), ToQXString(language));
  });
}

void PQXDoc::AddExternalTokens(const basalt::search::String& fieldName,
                               const basalt::search::String& fileName) {
  PQXGuarded([&] { peer_->addExternalTokens(ToQXString(fieldName), ToQXString(fileName)); });
}

// The destination comes before the source, and maxLen reaches the native side unchanged.
void PQXDoc::Summarize(const basalt::search::String& destFieldName,
                       const basalt::search::String& sourceFieldName, int maxLen) {
  PQXGuarded(
      [&] { peer_->summarize(ToQXString(destFieldName), ToQXString(sourceFieldName), maxLen); });
}

// Does exactly what SetFloatNumericField does: a value set through either name goes to the same
// native setter.
void PQXDoc::SetNumericField(const basalt::search::String& fieldName, float value) {
  PQXGuarded([&] { peer_->setFloatNumericField(ToQXString(fieldName), value); });
}

void PQXDoc::SetFloatNumericField(const basalt::search::String& fieldName, float value) {
  PQXGuarded([&] { peer_->setFloatNumericField(ToQXString(fieldName), value); });
}

// The memory-mapped setters have native calls of their own, although the memory-mapped getters
// share the plain readers. Replacing this with the plain setter would therefore change what is
// stored, not just the route to it.
void PQXDoc::SetFloatMMapNumericField(const basalt::search::String& fieldName, float value) {
  PQXGuarded([&] { peer_->setFloatMMapNumericField(ToQXString(fieldName), value); });
}

void PQXDoc::SetInt32NumericField(const basalt::search::String& fieldName, int value) {
  PQXGuarded([&] { peer_->setInt32NumericField(ToQXString(fieldName), value); });
}

void PQXDoc::SetInt32MMapNumericField(const basalt::search::String& fieldName, int value) {
  PQXGuarded([&] { peer_->setInt32MMapNumericField(ToQXString(fieldName), value); });
}

void PQXDoc::RemoveFieldFromServer(const basalt::search::String& fieldName) {
  PQXGuarded([&] { peer_->removeFieldFromServer(ToQXString(fieldName)); });
}

// The reading twin of SetNumericField, and the same native call as GetFloatNumericField.
float PQXDoc::GetNumericField(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->getFloatNumericField(ToQXString(fieldName)); });
}

float PQXDoc::GetFloatNumericField(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->getFloatNumericField(ToQXString(fieldName)); });
}

int PQXDoc::GetInt32NumericField(const basalt::search::String& fieldName) {
  return PQXGuarded([&] { return peer_->getInt32NumericField(ToQXString(fieldName)); });
}

// The names are gathered into a new vector, so adding or removing entries in it does not alter the
// document.
std::vector<basalt::search::String> PQXDoc::GetFieldNames() {
  return PQXGuarded([&] { return MakeStringArray(peer_->getFieldNames()); });
}

std::vector<basalt::search::String> PQXDoc::GetTags() {
  return PQXGuarded([&] { return MakeStringArray(peer_->getTags()); });
}

// Ends this view only. The native document stays in its set, which is why PQXDocSet can dispose a
// proxy before it removes the document.
void PQXDoc::Free() { peer_.Free(); }

}  // namespace com::brindle::basalt::impl::search
