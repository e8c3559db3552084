#pragma once

#include "capi/core/IQXDocSet.h"
#include "capi/core/IQXMappingDoc.h"

class IQXConnection;

// A doc set of mapping entries, keyed by type, input and namespace. Each add
// builds the entry and answers it; the language code "--" is used when none
// is given. A second entry of one key is refused with
// EQXIllegalArgumentException.
//
// addParameterDoc reads the server's parameter entry of an input over the
// connection and adds it; EQXIllegalArgumentException when the server has
// none, and the request's failures pass on.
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
  virtual IQXMappingDoc& addParameterDoc(const String& input, IQXConnection& connection) = 0;
};
