/*
 * Reads one passage through a non-owning peer and converts its texts to framework strings.
 */
#include "proxies/PQXKWIC.h"

#include "proxies/PQXContextWindow.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using basalt::search::String;

// View rather than Own: the passage is not deleted here, and the owner's lifeline is held with the
// pointer.
PQXKWIC::PQXKWIC(IQXKWIC* kwic, std::shared_ptr<const PQXLifeline> owner)
    : peer_(PQXPeer<IQXKWIC>::View(kwic, std::move(owner))) {}

void PQXKWIC::SetHighlightTags(const String& startTag, const String& endTag) {
  PQXGuarded([&] { peer_->setHighlightTags(ToQXString(startTag), ToQXString(endTag)); });
}

std::vector<String> PQXKWIC::GetTokens() {
  return PQXGuarded([&] { return MakeStringArray(peer_->getTokens()); });
}

String PQXKWIC::GetContext() {
  return PQXGuarded([&] { return QXStringToString(peer_->getContext()); });
}

std::shared_ptr<basalt::search::ISearchContextWindow> PQXKWIC::GetContextWindow() {
  return PQXGuarded([&] {
    bool containsPhrase = false;
    // This call also fills containsPhrase, so it must finish before the window is built from both
    // values.
    auto text = QXStringToString(peer_->getContextWindow(containsPhrase));
    return std::make_shared<PQXContextWindow>(std::move(text), containsPhrase);
  });
}

String PQXKWIC::GetField() {
  return PQXGuarded([&] { return QXStringToString(peer_->getField()); });
}

// Drops this view only; the passage itself stays with its response.
void PQXKWIC::Free() { peer_.Free(); }

}  // namespace com::brindle::basalt::impl::search
