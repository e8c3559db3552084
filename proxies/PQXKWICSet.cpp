#include "proxies/PQXKWICSet.h"

#include "platform/host/XPEnumerator.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXDoc.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXKWICIterator.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using basalt::search::ISearchKWIC;
using basalt::search::String;
using KWICEnumerator = basalt::search::IXPEnumerator<std::shared_ptr<ISearchKWIC>>;

PQXKWICSet::PQXKWICSet(const IQXKWICSet* set, std::shared_ptr<const PQXLifeline> owner)
    : peer_(PQXPeer<const IQXKWICSet>::View(set, std::move(owner))) {}

std::shared_ptr<KWICEnumerator> PQXKWICSet::Walk(std::vector<IQXKWIC*> kwics) {
  auto iterator = std::make_shared<PQXKWICIterator>(std::move(kwics), peer_.Lifeline());
  children_.push_back(iterator);
  return std::make_shared<bedrock::util::XPEnumerator<std::shared_ptr<ISearchKWIC>>>(
      std::shared_ptr<bedrock::util::IEnumerator<std::shared_ptr<ISearchKWIC>>>(iterator));
}

std::shared_ptr<KWICEnumerator> PQXKWICSet::GetKWICsForField(const String& field) {
  return PQXGuarded([&] { return Walk(peer_->getKWICsForField(ToQXString(field))); });
}

std::shared_ptr<KWICEnumerator> PQXKWICSet::GetKWICsForToken(const String& token) {
  return PQXGuarded([&] { return Walk(peer_->getKWICsForToken(ToQXString(token))); });
}

std::shared_ptr<KWICEnumerator> PQXKWICSet::GetKWICs() {
  return PQXGuarded([&] { return Walk(peer_->getKWICs()); });
}

std::shared_ptr<basalt::search::IXPEnumerator<String>> PQXKWICSet::GetMatchingFields() {
  return PQXGuarded([&] {
    return std::make_shared<bedrock::util::XPEnumerator<String>>(
        MakeStringArray(peer_->getMatchingFields()));
  });
}

std::shared_ptr<basalt::search::IXPEnumerator<String>> PQXKWICSet::GetMatchingTokens() {
  return PQXGuarded([&] {
    return std::make_shared<bedrock::util::XPEnumerator<String>>(
        MakeStringArray(peer_->getMatchingTokens()));
  });
}

String PQXKWICSet::HighlightFieldInDoc(const std::shared_ptr<basalt::search::ISearchDoc>& doc,
                                       const String& field, const String& highlightStartTag,
                                       const String& highlightEndTag) {
  return PQXGuarded([&] {
    const auto qxField = ToQXString(field);
    const auto qxStart = ToQXString(highlightStartTag);
    const auto qxEnd = ToQXString(highlightEndTag);
    auto document = PQXArgumentAs<PQXDoc>(doc);
    return QXStringToString(
        peer_->highlightFieldInDoc(*document->Peer().Get(), qxField, qxStart, qxEnd));
  });
}

void PQXKWICSet::FreeChildren() {
  for (const auto& iterator : children_) iterator->Dispose();
}

void PQXKWICSet::Free() {
  peer_.Free();
  FreeChildren();
}

}  // namespace com::brindle::basalt::impl::search
