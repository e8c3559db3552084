#include "proxies/PQXMappingDoc.h"

#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using basalt::search::String;

PQXMappingDoc::PQXMappingDoc(IQXMappingDoc* doc, std::shared_ptr<const PQXLifeline> owner)
    : PQXDoc(doc, std::move(owner)) {}

IQXMappingDoc* PQXMappingDoc::GetMappingPeer() const {
  return dynamic_cast<IQXMappingDoc*>(peer_.GetPeer());
}

PQXPinned<IQXMappingDoc> PQXMappingDoc::Mapping() const {
  auto doc = peer_.Get();
  auto* mapping = dynamic_cast<IQXMappingDoc*>(&*doc);
  if (mapping == nullptr) PQXThrowNullPeer(kPQXNullReference);
  return std::move(doc).With(*mapping);
}

bool PQXMappingDoc::Equals(const std::shared_ptr<basalt::search::ISearchDoc>& other) {
  auto doc = std::dynamic_pointer_cast<PQXMappingDoc>(other);
  return doc && GetKeyField() == doc->GetKeyField() && GetType() == doc->GetType() &&
         GetNameSpace() == doc->GetNameSpace();
}

String PQXMappingDoc::GetKeyField() {
  return PQXGuarded([&] { return QXStringToString(Mapping()->getKeyField()); });
}

String PQXMappingDoc::GetNameSpace() {
  return PQXGuarded([&] { return QXStringToString(Mapping()->getNameSpace()); });
}

String PQXMappingDoc::GetKeyFieldName() {
  return PQXGuarded([&] { return QXStringToString(Mapping()->getKeyFieldName()); });
}

String PQXMappingDoc::GetNameSpaceFieldName() {
  return PQXGuarded([&] { return QXStringToString(Mapping()->getNameSpaceFieldName()); });
}

String PQXMappingDoc::GetTargetFieldName() {
  return PQXGuarded([&] { return QXStringToString(Mapping()->getTargetFieldName()); });
}

void PQXMappingDoc::AddSynonym(const String& target) {
  PQXGuarded([&] { Mapping()->addSynonym(ToQXString(target)); });
}

void PQXMappingDoc::AddSynonym(const String& target, float weight) {
  PQXGuarded([&] { Mapping()->addSynonym(ToQXString(target), weight); });
}

void PQXMappingDoc::AddAliasTarget(const String& target) { AddSynonym(target); }
void PQXMappingDoc::AddAliasTarget(const String& target, float weight) {
  AddSynonym(target, weight);
}
void PQXMappingDoc::AddRelatedTarget(const String& target) { AddSynonym(target); }
void PQXMappingDoc::AddRelatedTarget(const String& target, float weight) {
  AddSynonym(target, weight);
}

void PQXMappingDoc::AddBestBetTarget(const String& id, const String& type, float weight) {
  PQXGuarded([&] { Mapping()->addBestBetTarget(ToQXString(id), ToQXString(type), weight); });
}

std::int64_t PQXMappingDoc::GetValue() {
  return PQXGuarded([&] { return static_cast<std::int64_t>(Mapping()->getValue()); });
}

void PQXMappingDoc::SetValue(std::int64_t value) {
  PQXGuarded([&] { Mapping()->setValue(static_cast<std::uint32_t>(value)); });
}

std::int64_t PQXMappingDoc::GetDefaultValue() {
  return PQXGuarded([&] { return static_cast<std::int64_t>(Mapping()->getDefaultValue()); });
}

std::int64_t PQXMappingDoc::GetHardMin() {
  return PQXGuarded([&] { return static_cast<std::int64_t>(Mapping()->getHardMin()); });
}

std::int64_t PQXMappingDoc::GetHardMax() {
  return PQXGuarded([&] { return static_cast<std::int64_t>(Mapping()->getHardMax()); });
}

String PQXMappingDoc::GetDescription() {
  return PQXGuarded([&] { return QXStringToString(Mapping()->getDescription()); });
}

}  // namespace com::brindle::basalt::impl::search
