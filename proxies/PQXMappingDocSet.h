#pragma once

#include <memory>

#include "capi/core/IQXMappingDocSet.h"
#include "platform/host/ISearchMappingDocSet.h"
#include "proxies/PQXDocSet.h"

namespace com::brindle::basalt::impl::search {

class PQXMappingDoc;

// A doc set of mapping documents: made by the caller for a mapping index
// request (owned), or a view of a mapping query's response. Documents,
// iterators and ownership as for PQXDocSet; its documents are PQXMappingDoc.
// A document whose key the set already holds throws XPIllegalArgumentException
// and leaves the earlier document and its proxy as they were.
class PQXMappingDocSet final : public PQXDocSet,
                               public virtual basalt::search::ISearchMappingDocSet {
 public:
  PQXMappingDocSet();
  PQXMappingDocSet(IQXMappingDocSet* set, std::shared_ptr<const PQXLifeline> owner);

  std::shared_ptr<basalt::search::ISearchAliasDoc> AddAliasDoc(
      const basalt::search::String& input, const basalt::search::String& nameSpace,
      const basalt::search::String& language) override;
  std::shared_ptr<basalt::search::ISearchAliasDoc> AddAliasDoc(
      const basalt::search::String& input, const basalt::search::String& nameSpace) override;
  std::shared_ptr<basalt::search::ISearchRelatedDoc> AddRelatedDoc(
      const basalt::search::String& input, const basalt::search::String& nameSpace,
      const basalt::search::String& language) override;
  std::shared_ptr<basalt::search::ISearchRelatedDoc> AddRelatedDoc(
      const basalt::search::String& input, const basalt::search::String& nameSpace) override;
  std::shared_ptr<basalt::search::ISearchBestBetDoc> AddBestBetDoc(
      const basalt::search::String& input, const basalt::search::String& nameSpace,
      const basalt::search::String& language) override;
  std::shared_ptr<basalt::search::ISearchBestBetDoc> AddBestBetDoc(
      const basalt::search::String& input, const basalt::search::String& nameSpace) override;
  // Reads the parameter from the server; null when `connection` is none of
  // the search client's.
  std::shared_ptr<basalt::search::ISearchParameterDoc> AddParameterDoc(
      const basalt::search::String& input,
      const std::shared_ptr<basalt::search::ISearchConnection>& connection) override;

  // The native mapping set, or null once it was disposed.
  IQXMappingDocSet* GetMappingPeer() const;
  // The native mapping set pinned for one call; XPNullPointerException once
  // it was disposed.
  PQXPinned<IQXMappingDocSet> Mapping() const;

 protected:
  std::shared_ptr<PQXDoc> MakeChild(IQXDoc& doc) override;

 private:
  using Adder = IQXMappingDoc& (IQXMappingDocSet::*)(const BRSearchUtil::String&,
                                                     const BRSearchUtil::String&,
                                                     const BRSearchUtil::String&);
  using DefaultAdder = IQXMappingDoc& (IQXMappingDocSet::*)(const BRSearchUtil::String&,
                                                            const BRSearchUtil::String&);
  // A null language takes the default one.
  std::shared_ptr<PQXMappingDoc> AddMappingDoc(Adder add, DefaultAdder addDefault,
                                               const basalt::search::String& input,
                                               const basalt::search::String& nameSpace,
                                               const basalt::search::String& language);
  std::shared_ptr<PQXMappingDoc> Added(IQXMappingDoc& doc);
};

}  // namespace com::brindle::basalt::impl::search
