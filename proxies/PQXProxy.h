#pragma once

#include <mutex>

#include "platform/host/IDisposable.h"
#include "proxies/Export.h"

// The base of every proxy that owns or looks into a native object.
//
// The framework releases a proxy in one of two ways. Dispose() is the explicit
// release: it runs Free() under the proxy's own lock, which deletes what the
// proxy owns now and cuts off every view and dependent (see PQXPeer.h).
// Dropping the last reference is finalization: the proxy's members let go of
// their lifelines, and a native object goes once nothing looks into it any
// more. A second Dispose() does nothing more than the first.
//
// Proxies are used from one thread at a time; Dispose() may come from any
// thread, but not while another thread still uses the proxy itself. A call
// that another thread has in flight on one of its views or dependents ends
// on a live native object (see PQXPeer.h), and later calls throw
// XPNullPointerException.
class BASALTSEARCH_API PQXProxy : public virtual com::brindle::bedrock::util::IDisposable {
 public:
  PQXProxy(const PQXProxy&) = delete;
  PQXProxy& operator=(const PQXProxy&) = delete;
  ~PQXProxy() override;

  // The disposal entry: Free() under the proxy's lock (or without it for the
  // few proxies that are made unlocked).
  void Dispose() final;

 protected:
  enum class FreeLock { Taken, None };
  explicit PQXProxy(FreeLock lock = FreeLock::Taken) : lock_(lock) {}

  // Releases the native side: owned peers are freed, cached children let go.
  // Never translated; whatever a native destructor raises reaches the caller.
  virtual void Free() = 0;

 private:
  std::mutex freeMutex_;
  FreeLock lock_;
};
