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
// reference cycle can form through them.
//
// A call pins what it reaches: Get hands out the native object together with
// a PQXPin that shares the ownership of every native object the lifeline
// stands on, for the length of the call. A Free on another thread meanwhile
// makes the lifeline dead at once, so later calls throw, but the objects
// themselves go when the last call in flight lets go of its pin. Any thread
// may check, pin or free a lifeline.
class PQXPin;

class PQXLifeline {
 public:
  PQXLifeline() = default;
  // Owns `object` until Free, or until the last pin on it lets go after that.
  explicit PQXLifeline(std::shared_ptr<void> object) : object_(std::move(object)) {}
  PQXLifeline(const PQXLifeline&) = delete;
  PQXLifeline& operator=(const PQXLifeline&) = delete;
  ~PQXLifeline();

  // Not freed, and every lifeline this one depends on alive.
  bool IsAlive() const;
  // Adds to `pin` the owned objects of this lifeline and of all that it
  // depends on; false, with `pin` unusable, when one of them was freed.
  bool PinInto(PQXPin& pin) const;
  // Keeps `other` (and what it owns) alive as long as this lifeline, and
  // makes this one dead once `other` is freed. A null `other` is ignored.
  void DependOn(std::shared_ptr<const PQXLifeline> other);
  // True when this lifeline depends on `other`, directly or through others.
  bool DependsOn(const PQXLifeline& other) const;
  // Makes the lifeline dead and lets go of what it owns and depends on: the
  // owned object is deleted now, or by the last call still pinning it. A
  // second call does nothing.
  void Free();

 private:
  std::atomic<bool> freed_{false};
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<const PQXLifeline>> dependencies_;
  std::shared_ptr<void> object_;
};

// Shares the ownership of the native objects that one call reaches; they are
// let go in the order they were pinned, each object before the ones it
// depends on. Movable, not copyable.
class PQXPin {
 public:
  PQXPin() = default;
  PQXPin(PQXPin&&) = default;
  PQXPin& operator=(PQXPin&&) = delete;
  ~PQXPin();

 private:
  friend class PQXLifeline;
  std::vector<std::shared_ptr<void>> held_;
};

// A native object handed out for one call, kept alive by its pin until the
// handle goes (at the end of the statement, for a temporary).
template <class T>
class PQXPinned {
 public:
  PQXPinned(T& object, PQXPin pin) : object_(&object), pin_(std::move(pin)) {}

  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  // The same pin over an object that it keeps alive too (a narrowed view of
  // this one, or a part of it).
  template <class U>
  PQXPinned<U> With(U& other) && {
    return PQXPinned<U>(other, std::move(pin_));
  }

 private:
  T* object_;
  PQXPin pin_;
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
    auto life = std::make_shared<PQXLifeline>(std::shared_ptr<U>(std::move(object)));
    for (const auto& dependency : dependencies) life->DependOn(dependency);
    return PQXPeer(raw, std::move(life));
  }

  // Looks into `object`, which belongs to whatever `owner` keeps alive.
  static PQXPeer View(T* object, std::shared_ptr<const PQXLifeline> owner) {
    auto life = std::make_shared<PQXLifeline>();
    life->DependOn(std::move(owner));
    return PQXPeer(object, std::move(life));
  }

  // The native object, pinned for as long as the handle lives;
  // XPNullPointerException with `message` when there is none or it is no
  // longer alive.
  PQXPinned<T> Get(const char* message = kPQXNullReference) const {
    PQXPin pin;
    if (peer_ == nullptr || !life_->PinInto(pin)) PQXThrowNullPeer(message);
    return PQXPinned<T>(*peer_, std::move(pin));
  }
  // For one call on the native object: peer_->call() pins it for the call.
  PQXPinned<T> operator->() const { return Get(); }

  // The native object, or null when there is none or it is no longer alive.
  T* GetPeer() const { return peer_ != nullptr && life_->IsAlive() ? peer_ : nullptr; }

  // Frees the lifeline (deleting an owned object once no call pins it). The
  // pointer itself stays, since another thread may be checking it; the dead
  // lifeline keeps it from use.
  void Free() {
    if (life_) life_->Free();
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
