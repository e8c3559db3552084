#pragma once

#include <memory>

#include "platform/host/XPException.h"
#include "proxies/PQXPeer.h"

// The argument checks that every proxy method makes in the same words:
// a framework object that is null, one that is not of the proxy class the
// method needs, and a native object that is not of the class it needs.

// Throws XPIllegalArgumentException "Unable to cast pointer down to TYPE.":
// hosts know the message by these words, so it names no class.
[[noreturn]] void PQXThrowBadCast();

// `argument` as the proxy class P. Null -> XPNullPointerException
// `nullMessage`; another class -> PQXThrowBadCast.
template <class P, class I>
std::shared_ptr<P> PQXArgumentAs(const std::shared_ptr<I>& argument,
                                 const char* nullMessage = "Reference cannot be null.") {
  if (!argument) throw com::brindle::bedrock::util::XPNullPointerException(nullMessage);
  auto proxy = std::dynamic_pointer_cast<P>(argument);
  if (!proxy) PQXThrowBadCast();
  return proxy;
}

// A native object narrowed to the class or interface C; another class ->
// PQXThrowBadCast.
template <class C, class N>
C& PQXNarrowPeer(N& peer) {
  auto* narrowed = dynamic_cast<C*>(&peer);
  if (narrowed == nullptr) PQXThrowBadCast();
  return *narrowed;
}

// A pinned native object narrowed the same way; the pin stays with it.
template <class C, class N>
PQXPinned<C> PQXNarrowPeer(PQXPinned<N>&& peer) {
  C& narrowed = PQXNarrowPeer<C>(*peer);
  return std::move(peer).With(narrowed);
}
