#include "capi/core/CQXMappingDocSet.h"

#include "capi/base/EQXAPIException.h"
#include "capi/core/CQXMappingDoc.h"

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
