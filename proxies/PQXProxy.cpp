/*
 * Runs a proxy's Free() on disposal, under freeMutex_ unless made with FreeLock::None.
 */
#include "proxies/PQXProxy.h"

PQXProxy::~PQXProxy() = default;

void PQXProxy::Dispose() {
  if (lock_ == FreeLock::None) {
    Free();
    return;
  }
  std::lock_guard lock(freeMutex_);
  Free();
}
