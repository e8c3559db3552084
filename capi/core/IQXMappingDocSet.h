#pragma once

#include "capi/core/IQXDocSet.h"
#include "capi/core/IQXMappingDoc.h"

// A doc set of mapping entries, keyed by type, input and namespace. Each add
// builds the entry and answers it; the language code "--" is used when none
// is given. A second entry of one key is refused with
// EQXIllegalArgumentException.
class IQXMappingDocSet : public virtual IQXDocSet {
 public:
  virtual IQXMappingDoc& addAliasDoc(const String& input, const String& nameSpace,
                                     const String& languageCode) = 0;
  virtual IQXMappingDoc& addAliasDoc(const String& input, const String& nameSpace) = 0;
  virtual IQXMappingDoc& addRelatedDoc(const String& input, const String& nameSpace,
                                       const String& languageCode) = 0;
  virtual IQXMappingDoc& addRelatedDoc(const String& input, const String& nameSpace) = 0;
  virtual IQXMappingDoc& addBestBetDoc(const String& input, const String& nameSpace,
                                       const String& languageCode) = 0;
  virtual IQXMappingDoc& addBestBetDoc(const String& input, const String& nameSpace) = 0;
};
