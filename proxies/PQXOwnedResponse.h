#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "proxies/PQXGuarded.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

// The part that the proxies of plain responses share: they own the native
// response that a request handed out, and each getter reads one value of it
// inside a guarded block. After Dispose() every getter throws
// XPNullPointerException. One thread at a time.
template <class Native>
class PQXOwnedResponse : public PQXProxy {
 public:
  // The native response, or null after Dispose().
  Native* GetPeer() const { return peer_.GetPeer(); }

 protected:
  explicit PQXOwnedResponse(std::unique_ptr<Native> response, FreeLock lock = FreeLock::Taken)
      : PQXProxy(lock), peer_(PQXPeer<Native>::Own(std::move(response))) {}

  void Free() override { peer_.Free(); }

  // The value of a getter, as it is.
  template <class R>
  R Value(R (Native::*get)() const) const {
    return PQXGuarded([&] { return (*peer_.Get().*get)(); });
  }
  // A getter's text as a framework string.
  bedrock::util::FrameworkString Text(BRSearchUtil::String (Native::*get)() const) const {
    return PQXGuarded([&] { return QXStringToString((*peer_.Get().*get)()); });
  }
  // A count that the native side keeps as an unsigned 32-bit number, widened
  // without its sign.
  std::int64_t Unsigned(int (Native::*get)() const) const {
    return PQXGuarded(
        [&] { return std::int64_t{static_cast<std::uint32_t>((*peer_.Get().*get)())}; });
  }

  PQXPeer<Native> peer_;
};

}  // namespace com::brindle::basalt::impl::search
