#pragma once

#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// How a proxy reaches its native object safely, whatever the order in which
// the framework releases proxies.
//
// Every proxy with a native object keeps a PQXPeer<T>: the pointer plus a
// shared PQXLifeline. An owning proxy's lifeline owns the native object; a
// view's lifeline owns nothing and depends on the lifeline of what it looks
// into; a proxy whose native object points at objects of other proxies (a
// request at its connection and query, a composite query at its clauses)
// depends on their lifelines too. A dependency keeps the other native object
// alive, so dropping the last reference to an owner while a view of it lives
// frees nothing yet. An explicit Free (Dispose) deletes the owned object at
// once and makes the lifeline dead; a lifeline is alive only while it and all
// that it depends on are, so every view and every dependent then throws
// XPNullPointerException instead of reaching freed memory.
//
// Dependencies point from newer objects to older ones and never back, so no
// reference cycle can form through them. Any thread may check a lifeline;
// freeing one while another thread uses the same proxy is the caller's fault.
class PQXLifeline {
 public:
  PQXLifeline() = default;
  PQXLifeline(const PQXLifeline&) = delete;
  PQXLifeline& operator=(const PQXLifeline&) = delete;
  virtual ~PQXLifeline();

  // Not freed, and every lifeline this one depends on alive.
  bool IsAlive() const;
  // Keeps `other` (and what it owns) alive as long as this lifeline, and
  // makes this one dead once `other` is freed. A null `other` is ignored.
  void DependOn(std::shared_ptr<const PQXLifeline> other);
  // True when this lifeline depends on `other`, directly or through others.
  bool DependsOn(const PQXLifeline& other) const;
  // Deletes what the lifeline owns and lets go of its dependencies; later
  // checks find it dead. A second call does nothing.
  void Free();

 protected:
  // Deletes the owned object; called once, by Free.
  virtual void ReleaseObject() {}

 private:
  std::atomic<bool> freed_{false};
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<const PQXLifeline>> dependencies_;
};

// The lifeline of an owning proxy: it holds the native object itself.
template <class U>
class PQXOwnedLifeline final : public PQXLifeline {
 public:
  explicit PQXOwnedLifeline(std::unique_ptr<U> object) : object_(std::move(object)) {}
  ~PQXOwnedLifeline() override { object_.reset(); }  // before the dependencies go

 private:
  void ReleaseObject() override { object_.reset(); }
  std::unique_ptr<U> object_;
};

// Throws XPNullPointerException with the message; kept out of line.
[[noreturn]] void PQXThrowNullPeer(const char* message);

inline constexpr const char* kPQXNullReference = "Reference cannot be null.";

// A proxy's handle on its native object, typed as the interface it wraps.
// Copying a handle shares the lifeline. Not thread-safe beyond PQXLifeline.
template <class T>
class PQXPeer {
 public:
  PQXPeer() = default;  // no native object yet: Get throws, GetPeer is null

  // Takes ownership of `object`; the peer is dead once the lifelines in
  // `dependencies` are.
  template <class U>
  static PQXPeer Own(std::unique_ptr<U> object,
                     std::initializer_list<std::shared_ptr<const PQXLifeline>> dependencies = {}) {
    T* raw = object.get();
    auto life = std::make_shared<PQXOwnedLifeline<U>>(std::move(object));
    for (const auto& dependency : dependencies) life->DependOn(dependency);
    return PQXPeer(raw, std::move(life));
  }

  // Looks into `object`, which belongs to whatever `owner` keeps alive.
  static PQXPeer View(T* object, std::shared_ptr<const PQXLifeline> owner) {
    auto life = std::make_shared<PQXLifeline>();
    life->DependOn(std::move(owner));
    return PQXPeer(object, std::move(life));
  }

  // The native object; XPNullPointerException with `message` when there is
  // none or it is no longer alive.
  T& Get(const char* message = kPQXNullReference) const {
    if (peer_ == nullptr || !life_->IsAlive()) PQXThrowNullPeer(message);
    return *peer_;
  }
  T* operator->() const { return &Get(); }

  // The native object, or null when there is none or it is no longer alive.
  T* GetPeer() const { return peer_ != nullptr && life_->IsAlive() ? peer_ : nullptr; }

  // Frees the lifeline (deleting an owned object) and drops the pointer.
  void Free() {
    if (life_) life_->Free();
    peer_ = nullptr;
  }

  // Makes this peer depend on another proxy's peer (see PQXLifeline).
  template <class V>
  void DependOn(const PQXPeer<V>& other) const {
    if (life_) life_->DependOn(other.Lifeline());
  }

  // What views of this object and dependents on it hold; null when empty.
  const std::shared_ptr<PQXLifeline>& Lifeline() const { return life_; }

 private:
  PQXPeer(T* peer, std::shared_ptr<PQXLifeline> life) : peer_(peer), life_(std::move(life)) {}

  T* peer_ = nullptr;
  std::shared_ptr<PQXLifeline> life_;
};
