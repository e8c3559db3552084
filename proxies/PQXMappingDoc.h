#pragma once

#include <cstdint>
#include <memory>

#include "capi/core/IQXMappingDoc.h"
#include "platform/host/ISearchAliasDoc.h"
#include "platform/host/ISearchBestBetDoc.h"
#include "platform/host/ISearchParameterDoc.h"
#include "platform/host/ISearchRelatedDoc.h"
#include "proxies/PQXDoc.h"

namespace com::brindle::basalt::impl::search {

// The framework's view of one mapping document, of any of the four kinds: a
// target given to a document of another kind is ignored, and a value read
// from one that is no parameter is 0. A view into its mapping doc set, as
// for PQXDoc: once it ended, every operation throws XPNullPointerException.
class PQXMappingDoc final : public PQXDoc,
                            public virtual basalt::search::ISearchAliasDoc,
                            public virtual basalt::search::ISearchRelatedDoc,
                            public virtual basalt::search::ISearchBestBetDoc,
                            public virtual basalt::search::ISearchParameterDoc {
 public:
  PQXMappingDoc(IQXMappingDoc* doc, std::shared_ptr<const PQXLifeline> owner);

  // Same key field, type and namespace; false for any other kind of object.
  bool Equals(const std::shared_ptr<basalt::search::ISearchDoc>& other) override;
  basalt::search::String GetKeyField() override;
  basalt::search::String GetNameSpace() override;
  basalt::search::String GetKeyFieldName() override;
  basalt::search::String GetNameSpaceFieldName() override;
  basalt::search::String GetTargetFieldName() override;
  void AddAliasTarget(const basalt::search::String& target) override;
  void AddAliasTarget(const basalt::search::String& target, float weight) override;
  void AddRelatedTarget(const basalt::search::String& target) override;
  void AddRelatedTarget(const basalt::search::String& target, float weight) override;
  void AddBestBetTarget(const basalt::search::String& id, const basalt::search::String& type,
                        float weight) override;
  // Values are unsigned 32-bit numbers, read back zero-extended.
  std::int64_t GetValue() override;
  // Keeps the low 32 bits.
  void SetValue(std::int64_t value) override;
  std::int64_t GetDefaultValue() override;
  std::int64_t GetHardMin() override;
  std::int64_t GetHardMax() override;
  basalt::search::String GetDescription() override;

  void AddSynonym(const basalt::search::String& target);
  void AddSynonym(const basalt::search::String& target, float weight);

  // The native mapping document, or null once it ended.
  IQXMappingDoc* GetMappingPeer() const;

 private:
  PQXPinned<IQXMappingDoc> Mapping() const;
};

}  // namespace com::brindle::basalt::impl::search
