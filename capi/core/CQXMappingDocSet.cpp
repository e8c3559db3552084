#include "capi/core/CQXMappingDocSet.h"

#include "capi/base/EQXAPIException.h"
#include "capi/core/CQXMappingDoc.h"
#include "capi/core/CQXParameterDoc.h"
#include "capi/core/ParameterDocSource.h"

using BRSearchUtil::String;

namespace {

constexpr const char* kDefaultLanguageCode = "--";

}  // namespace

IQXMappingDoc& CQXMappingDocSet::addMappingDoc(std::unique_ptr<IQXMappingDoc> doc,
                                               const String& input, const String& nameSpace) {
  if (contains(doc->getKey())) {
    throw EQXIllegalArgumentException(doc->getType() + " doc with the given input <" + input +
                                      " and namespace <" + nameSpace +
                                      "> already exists in the DocSet.");
  }
  IQXMappingDoc& added = *doc;
  insertDoc(std::move(doc));
  return added;
}

IQXMappingDoc& CQXMappingDocSet::addAliasDoc(const String& input, const String& nameSpace,
                                             const String& languageCode) {
  return addMappingDoc(std::make_unique<CQXAliasDoc>(input, nameSpace, languageCode), input,
                       nameSpace);
}

IQXMappingDoc& CQXMappingDocSet::addAliasDoc(const String& input, const String& nameSpace) {
  return addAliasDoc(input, nameSpace, kDefaultLanguageCode);
}

IQXMappingDoc& CQXMappingDocSet::addRelatedDoc(const String& input, const String& nameSpace,
                                               const String& languageCode) {
  return addMappingDoc(std::make_unique<CQXRelatedDoc>(input, nameSpace, languageCode), input,
                       nameSpace);
}

IQXMappingDoc& CQXMappingDocSet::addRelatedDoc(const String& input, const String& nameSpace) {
  return addRelatedDoc(input, nameSpace, kDefaultLanguageCode);
}

IQXMappingDoc& CQXMappingDocSet::addBestBetDoc(const String& input, const String& nameSpace,
                                               const String& languageCode) {
  return addMappingDoc(std::make_unique<CQXBestBetDoc>(input, nameSpace, languageCode), input,
                       nameSpace);
}

IQXMappingDoc& CQXMappingDocSet::addBestBetDoc(const String& input, const String& nameSpace) {
  return addBestBetDoc(input, nameSpace, kDefaultLanguageCode);
}

IQXMappingDoc& CQXMappingDocSet::addParameterDoc(const String& input, IQXConnection& connection) {
  std::unique_ptr<CQXParameterDoc> doc = fetchParameterDoc(input, connection);
  if (!doc) {
    throw EQXIllegalArgumentException(String("Parameter ") + input +
                                      " does not exist in the Search Server.");
  }
  const String nameSpace = doc->getNameSpace();
  return addMappingDoc(std::move(doc), input, nameSpace);
}
