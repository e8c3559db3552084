#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "capi/base/IQXStreamWriter.h"
#include "capi/core/CQXDocKey.h"
#include "searchutil/base/String.h"

// A document of the search index: a key (id and type) and named fields of
// several kinds, written as one <doc> element of the doc-set XML.
//
// Documents live in their doc set and are used by one thread at a time.
// Operations that change a document throw EQXIllegalArgumentException for a
// refused argument and then leave the document unchanged; a language is
// passed as its ISO code ("--" lets the tokenizer identify it). write
// passes on stream failures as EQXIOException and reports a field that could
// not be tokenized, after writing the rest, as EQXNonFatalTokenizerException.
class IQXDoc : public IQXStreamWriter {
 public:
  using String = BRSearchUtil::String;

  virtual String getId() const = 0;
  virtual String getType() const = 0;
  virtual CQXDocKey getKey() const = 0;

  virtual void removeField(const String& name) = 0;
  virtual bool fieldExists(const String& name) const = 0;
  virtual bool fieldIsNumeric(const String& name) const = 0;
  virtual bool fieldIsInt32Numeric(const String& name) const = 0;
  virtual bool fieldIsFloatNumeric(const String& name) const = 0;
  virtual bool fieldIsInt32MMapNumeric(const String& name) const = 0;
  virtual bool fieldIsFloatMMapNumeric(const String& name) const = 0;
  // The field's text; empty for a missing or numeric field.
  virtual String getField(const String& name) const = 0;

  virtual void addTokens(const String& name, const String& rawTokenString,
                         const String& languageCode) = 0;
  virtual void addTokens(const String& name, const String& rawTokenString) = 0;
  virtual void appendTokens(const String& name, const String& rawTokenString) = 0;
  virtual void setLanguage(const String& name, const String& languageCode) = 0;
  virtual void addPhrase(const String& name, const String& rawTokenString,
                         const String& languageCode) = 0;
  virtual void appendPhrase(const String& name, const String& rawTokenString) = 0;
  virtual void addExternalTokens(const String& name, const String& fileName,
                                 const String& languageCode) = 0;
  virtual void addExternalTokens(const String& name, const String& fileName) = 0;
  // The external field sourceFieldName sends its first maxLen tokens as the
  // field destFieldName too.
  virtual void summarize(const String& destFieldName, const String& sourceFieldName,
                         int32_t maxLen) = 0;
  virtual String getSummary(const String& name) = 0;
  virtual String getExternalFilePath(const String& name) const = 0;
  virtual std::vector<String> getFieldNames() const = 0;

  virtual void setNumericField(const String& name, float value) = 0;
  virtual float getNumericField(const String& name) const = 0;
  virtual void setFloatNumericField(const String& name, float value) = 0;
  virtual void setFloatMMapNumericField(const String& name, float value) = 0;
  virtual float getFloatNumericField(const String& name) const = 0;
  virtual void setInt32NumericField(const String& name, int32_t value) = 0;
  virtual int32_t getInt32NumericField(const String& name) const = 0;
  virtual void setInt32MMapNumericField(const String& name, int32_t value) = 0;
  // Asks the server to drop its stored field of this name.
  virtual void removeFieldFromServer(const String& name) = 0;

  // What the node that answered a query told about the document.
  virtual const std::set<String>& getTags() const = 0;
  virtual int32_t getPartitionID() const = 0;
  virtual String getNodeName() const = 0;
  virtual void setPartitionID(int32_t partitionID) = 0;
  virtual void setNodeName(const String& nodeName) = 0;

 protected:
  IQXDoc() = default;
  IQXDoc(const IQXDoc&) = default;
  IQXDoc& operator=(const IQXDoc&) = default;
};
