#include "proxies/PQXPeer.h"

#include "platform/host/XPException.h"

// The owned object goes before the lifelines it depends on, as a native
// request goes before the connection it points at.
PQXLifeline::~PQXLifeline() { object_.reset(); }

bool PQXLifeline::IsAlive() const {
  if (freed_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(mutex_);
  for (const auto& dependency : dependencies_) {
    if (!dependency->IsAlive()) return false;
  }
  return true;
}

// Under the lock a concurrent Free either has not taken the object yet, so
// the pin shares it, or has marked the lifeline freed, so the pin fails.
bool PQXLifeline::PinInto(PQXPin& pin) const {
  std::lock_guard lock(mutex_);
  if (freed_.load(std::memory_order_acquire)) return false;
  if (object_) pin.held_.push_back(object_);
  for (const auto& dependency : dependencies_) {
    if (!dependency->PinInto(pin)) return false;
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
  std::shared_ptr<void> object;
  std::vector<std::shared_ptr<const PQXLifeline>> released;
  {
    std::lock_guard lock(mutex_);
    if (freed_.exchange(true, std::memory_order_acq_rel)) return;
    object.swap(object_);
    released.swap(dependencies_);
  }
  object.reset();  // deleted here unless a call still pins it
}

PQXPin::~PQXPin() {
  for (auto& held : held_) held.reset();
}

void PQXThrowNullPeer(const char* message) {
  throw com::brindle::bedrock::util::XPNullPointerException(message);
}
