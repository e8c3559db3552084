#pragma once

#include <memory>

#include "capi/core/CQXDocSet.h"
#include "capi/core/IQXMappingDocSet.h"

// The mapping doc set; documents are owned and written as in CQXDocSet.
class CQXMappingDocSet : public IQXMappingDocSet, public CQXDocSet {
 public:
  IQXMappingDoc& addAliasDoc(const String& input, const String& nameSpace,
                             const String& languageCode) override;
  IQXMappingDoc& addAliasDoc(const String& input, const String& nameSpace) override;
  IQXMappingDoc& addRelatedDoc(const String& input, const String& nameSpace,
                               const String& languageCode) override;
  IQXMappingDoc& addRelatedDoc(const String& input, const String& nameSpace) override;
  IQXMappingDoc& addBestBetDoc(const String& input, const String& nameSpace,
                               const String& languageCode) override;
  IQXMappingDoc& addBestBetDoc(const String& input, const String& nameSpace) override;
  IQXMappingDoc& addParameterDoc(const String& input, IQXConnection& connection) override;

  // Inserts a built entry under its own key (trimmed input and namespace).
  // When the key is taken, the entry is dropped and
  // EQXIllegalArgumentException names type, input and namespace.
  virtual IQXMappingDoc& addMappingDoc(std::unique_ptr<IQXMappingDoc> doc, const String& input,
                                       const String& nameSpace);
};
