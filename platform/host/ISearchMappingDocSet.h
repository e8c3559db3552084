#pragma once

#include "platform/host/ISearchAliasDoc.h"
#include "platform/host/ISearchBestBetDoc.h"
#include "platform/host/ISearchDocSet.h"
#include "platform/host/ISearchParameterDoc.h"
#include "platform/host/ISearchRelatedDoc.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A doc set of mapping documents, for a mapping index request or returned by a
// mapping query. Adding a document of a key that the set holds replaces it and
// ends the object handed out for the old one.
class ISearchMappingDocSet : public virtual ISearchDocSet {
 public:
  // Adds an alias document in the given language (null: the default language).
  virtual std::shared_ptr<ISearchAliasDoc> AddAliasDoc(const String& input, const String& nameSpace,
                                                       const String& language) = 0;
  // Adds an alias document in the default language.
  virtual std::shared_ptr<ISearchAliasDoc> AddAliasDoc(const String& input,
                                                       const String& nameSpace) = 0;
  // Adds a related-words document in the given language (null: the default language).
  virtual std::shared_ptr<ISearchRelatedDoc> AddRelatedDoc(const String& input,
                                                           const String& nameSpace,
                                                           const String& language) = 0;
  // Adds a related-words document in the default language.
  virtual std::shared_ptr<ISearchRelatedDoc> AddRelatedDoc(const String& input,
                                                           const String& nameSpace) = 0;
  // Adds a best-bet document in the given language (null: the default language).
  virtual std::shared_ptr<ISearchBestBetDoc> AddBestBetDoc(const String& input,
                                                           const String& nameSpace,
                                                           const String& language) = 0;
  // Adds a best-bet document in the default language.
  virtual std::shared_ptr<ISearchBestBetDoc> AddBestBetDoc(const String& input,
                                                           const String& nameSpace) = 0;
  // Adds the document of a server parameter, read from the server over `connection`;
  // null when the connection is not one of the search client's.
  virtual std::shared_ptr<ISearchParameterDoc> AddParameterDoc(
      const String& input, const std::shared_ptr<ISearchConnection>& connection) = 0;
};

}  // namespace com::brindle::basalt::search
