#pragma once

#include <vector>

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// One document of a doc set: filled field by field for indexing, or read from a
// query response. A view into its doc set: removing it, clearing or releasing
// the set (or its response) ends it, and its operations then throw
// XPNullPointerException. A field that does not exist throws DelveException.
class ISearchDoc : public virtual IDisposable {
 public:
  // True when `other` is a document of this kind with the same id and type.
  virtual bool Equals(const std::shared_ptr<ISearchDoc>& other) = 0;
  // The document's id.
  virtual String GetId() = 0;
  // The document's type.
  virtual String GetType() = 0;
  // The partition that returned the document.
  virtual int GetPartitionID() = 0;
  // The node that returned the document.
  virtual String GetNodeName() = 0;
  // Removes a field from the document.
  virtual void RemoveField(const String& fieldName) = 0;
  // True when the document has the field.
  virtual bool FieldExists(const String& fieldName) = 0;
  // True when the field is numeric, of any kind.
  virtual bool FieldIsNumeric(const String& fieldName) = 0;
  // True when the field holds a 32-bit integer.
  virtual bool FieldIsInt32Numeric(const String& fieldName) = 0;
  // True when the field holds a float.
  virtual bool FieldIsFloatNumeric(const String& fieldName) = 0;
  // True when the field holds a memory-mapped 32-bit integer.
  virtual bool FieldIsInt32MMapNumeric(const String& fieldName) = 0;
  // True when the field holds a memory-mapped float.
  virtual bool FieldIsFloatMMapNumeric(const String& fieldName) = 0;
  // The text of a field.
  virtual String GetField(const String& fieldName) = 0;
  // The summary of an external field.
  virtual String GetSummary(const String& fieldName) = 0;
  // The file behind an external field.
  virtual String GetExternalFilePath(const String& fieldName) = 0;
  // Sets a text field, in the given language.
  virtual void AddTokens(const String& fieldName, const String& rawTokenString,
                         const String& language) = 0;
  // Sets a text field, in the document's language.
  virtual void AddTokens(const String& fieldName, const String& rawTokenString) = 0;
  // Appends text to a text field.
  virtual void AppendTokens(const String& fieldName, const String& rawTokenString) = 0;
  // Sets the language of a field.
  virtual void SetLanguage(const String& fieldName, const String& language) = 0;
  // Sets a field that is searched as one phrase, in the given language.
  virtual void AddPhrase(const String& fieldName, const String& rawTokenString,
                         const String& language) = 0;
  // Appends to a phrase field.
  virtual void AppendPhrase(const String& fieldName, const String& rawTokenString) = 0;
  // Sets a field from the text of a file, in the given language.
  virtual void AddExternalTokens(const String& fieldName, const String& fileName,
                                 const String& language) = 0;
  // Sets a field from the text of a file, its language detected.
  virtual void AddExternalTokens(const String& fieldName, const String& fileName) = 0;
  // Sets a field to a summary of at most `maxLen` characters of another.
  virtual void Summarize(const String& destFieldName, const String& sourceFieldName,
                         int maxLen) = 0;
  // Sets a float field (as SetFloatNumericField).
  virtual void SetNumericField(const String& fieldName, float value) = 0;
  // Sets a float field.
  virtual void SetFloatNumericField(const String& fieldName, float value) = 0;
  // Sets a memory-mapped float field.
  virtual void SetFloatMMapNumericField(const String& fieldName, float value) = 0;
  // Sets a 32-bit integer field.
  virtual void SetInt32NumericField(const String& fieldName, int value) = 0;
  // Sets a memory-mapped 32-bit integer field.
  virtual void SetInt32MMapNumericField(const String& fieldName, int value) = 0;
  // Marks a field for removal from the document on the server.
  virtual void RemoveFieldFromServer(const String& fieldName) = 0;
  // The value of a float field (as GetFloatNumericField).
  virtual float GetNumericField(const String& fieldName) = 0;
  // The value of a float field, memory-mapped or not.
  virtual float GetFloatNumericField(const String& fieldName) = 0;
  // The value of a 32-bit integer field, memory-mapped or not.
  virtual int GetInt32NumericField(const String& fieldName) = 0;
  // The names of the document's fields, in the document's order.
  virtual std::vector<String> GetFieldNames() = 0;
  // The document's tags, in ascending order.
  virtual std::vector<String> GetTags() = 0;
};

}  // namespace com::brindle::basalt::search
