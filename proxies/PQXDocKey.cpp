/*
 * Holds a private native key, copied or built from text parts, and compares and hashes it by
 * content.
 */
#include "proxies/PQXDocKey.h"

#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using bedrock::util::FrameworkString;

PQXDocKey::PQXDocKey(const CQXDocKey& key)
    : peer_(PQXPeer<CQXDocKey>::Own(std::make_unique<CQXDocKey>(key))) {}

// The peer is set in the body, not in an initializer, so that the string conversions run inside
// the guard.
PQXDocKey::PQXDocKey(const FrameworkString& s1, const FrameworkString& s2) {
  PQXGuarded([&] {
    peer_ = PQXPeer<CQXDocKey>::Own(std::make_unique<CQXDocKey>(ToQXString(s1), ToQXString(s2)));
  });
}

PQXDocKey::PQXDocKey(const FrameworkString& s1, const FrameworkString& s2,
                     const FrameworkString& s3) {
  PQXGuarded([&] {
    peer_ = PQXPeer<CQXDocKey>::Own(
        std::make_unique<CQXDocKey>(ToQXString(s1), ToQXString(s2), ToQXString(s3)));
  });
}

bool PQXDocKey::Equals(const std::shared_ptr<PQXDocKey>& other) const {
  return other && *peer_.Get() == *other->peer_.Get();
}

// Equal keys have equal text and so equal hashes; different keys may still collide.
std::int32_t PQXDocKey::GetHashCode() const {
  return QXStringToString(peer_->toString()).GetHashCode();
}

void PQXDocKey::Free() { peer_.Free(); }

}  // namespace com::brindle::basalt::impl::search
