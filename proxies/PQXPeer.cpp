#include "proxies/PQXPeer.h"

#include "platform/host/XPException.h"

PQXLifeline::~PQXLifeline() = default;

bool PQXLifeline::IsAlive() const {
  if (freed_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(mutex_);
  for (const auto& dependency : dependencies_) {
    if (!dependency->IsAlive()) return false;
  }
  return true;
}

void PQXLifeline::DependOn(std::shared_ptr<const PQXLifeline> other) {
  if (!other) return;
  std::lock_guard lock(mutex_);
  dependencies_.push_back(std::move(other));
}

bool PQXLifeline::DependsOn(const PQXLifeline& other) const {
  std::lock_guard lock(mutex_);
  for (const auto& dependency : dependencies_) {
    if (dependency.get() == &other || dependency->DependsOn(other)) return true;
  }
  return false;
}

void PQXLifeline::Free() {
  if (freed_.exchange(true, std::memory_order_acq_rel)) return;
  ReleaseObject();
  std::vector<std::shared_ptr<const PQXLifeline>> released;
  {
    std::lock_guard lock(mutex_);
    released.swap(dependencies_);
  }
}

void PQXThrowNullPeer(const char* message) {
  throw com::brindle::bedrock::util::XPNullPointerException(message);
}
