#include "proxies/PQXMappingDocSet.h"

#include "capi/APIFactory.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXMappingDoc.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using basalt::search::String;

PQXMappingDocSet::PQXMappingDocSet() : PQXDocSet(NoPeer{}) {
  PQXGuarded([&] {
    std::unique_ptr<IQXMappingDocSet> holder;
    APIFactory::createMappingDocSet(holder);
    peer_ = PQXPeer<IQXDocSet>::Own(std::move(holder));
  });
}

PQXMappingDocSet::PQXMappingDocSet(IQXMappingDocSet* set, std::shared_ptr<const PQXLifeline> owner)
    : PQXDocSet(set, std::move(owner)) {}

IQXMappingDocSet* PQXMappingDocSet::GetMappingPeer() const {
  return dynamic_cast<IQXMappingDocSet*>(peer_.GetPeer());
}

PQXPinned<IQXMappingDocSet> PQXMappingDocSet::Mapping() const {
  auto set = peer_.Get();
  auto* mapping = dynamic_cast<IQXMappingDocSet*>(&*set);
  if (mapping == nullptr) PQXThrowNullPeer(kPQXNullReference);
  return std::move(set).With(*mapping);
}

std::shared_ptr<PQXDoc> PQXMappingDocSet::MakeChild(IQXDoc& doc) {
  return std::make_shared<PQXMappingDoc>(dynamic_cast<IQXMappingDoc*>(&doc), peer_.Lifeline());
}

// The native set refuses a key it holds before anything changes, so the
// proxy of an earlier document of that key stays valid.
std::shared_ptr<PQXMappingDoc> PQXMappingDocSet::Added(IQXMappingDoc& doc) {
  return std::static_pointer_cast<PQXMappingDoc>(AddChild(doc));
}

std::shared_ptr<PQXMappingDoc> PQXMappingDocSet::AddMappingDoc(Adder add, DefaultAdder addDefault,
                                                               const String& input,
                                                               const String& nameSpace,
                                                               const String& language) {
  return PQXGuarded([&] {
    const auto qxInput = ToQXString(input);
    const auto qxNameSpace = ToQXString(nameSpace);
    auto set = Mapping();
    if (language.IsNull()) return Added((*set.*addDefault)(qxInput, qxNameSpace));
    return Added((*set.*add)(qxInput, qxNameSpace, ToQXString(language)));
  });
}

std::shared_ptr<basalt::search::ISearchAliasDoc> PQXMappingDocSet::AddAliasDoc(
    const String& input, const String& nameSpace, const String& language) {
  return AddMappingDoc(&IQXMappingDocSet::addAliasDoc, &IQXMappingDocSet::addAliasDoc, input,
                       nameSpace, language);
}

std::shared_ptr<basalt::search::ISearchAliasDoc> PQXMappingDocSet::AddAliasDoc(
    const String& input, const String& nameSpace) {
  return AddAliasDoc(input, nameSpace, nullptr);
}

std::shared_ptr<basalt::search::ISearchRelatedDoc> PQXMappingDocSet::AddRelatedDoc(
    const String& input, const String& nameSpace, const String& language) {
  return AddMappingDoc(&IQXMappingDocSet::addRelatedDoc, &IQXMappingDocSet::addRelatedDoc, input,
                       nameSpace, language);
}

std::shared_ptr<basalt::search::ISearchRelatedDoc> PQXMappingDocSet::AddRelatedDoc(
    const String& input, const String& nameSpace) {
  return AddRelatedDoc(input, nameSpace, nullptr);
}

std::shared_ptr<basalt::search::ISearchBestBetDoc> PQXMappingDocSet::AddBestBetDoc(
    const String& input, const String& nameSpace, const String& language) {
  return AddMappingDoc(&IQXMappingDocSet::addBestBetDoc, &IQXMappingDocSet::addBestBetDoc, input,
                       nameSpace, language);
}

std::shared_ptr<basalt::search::ISearchBestBetDoc> PQXMappingDocSet::AddBestBetDoc(
    const String& input, const String& nameSpace) {
  return AddBestBetDoc(input, nameSpace, nullptr);
}

std::shared_ptr<basalt::search::ISearchParameterDoc> PQXMappingDocSet::AddParameterDoc(
    const String& input, const std::shared_ptr<basalt::search::ISearchConnection>& connection) {
  return PQXGuarded([&]() -> std::shared_ptr<basalt::search::ISearchParameterDoc> {
    const auto qxInput = ToQXString(input);
    auto con = std::dynamic_pointer_cast<PQXConnection>(connection);
    if (!con) return nullptr;
    return Added(Mapping()->addParameterDoc(qxInput, *con->Peer().Get()));
  });
}

}  // namespace com::brindle::basalt::impl::search
