#pragma once

#include <atomic>

namespace BRSearchUtil {

// Full-barrier atomic operations on a plain int shared between threads. Every
// access of such an int by more than one thread goes through these.

// Answers the new value.
inline int atomicIncrement(int& value) { return std::atomic_ref<int>(value).fetch_add(1) + 1; }

// Answers the new value.
inline int atomicDecrement(int& value) { return std::atomic_ref<int>(value).fetch_sub(1) - 1; }

// Answers the old value.
inline int atomicExchange(int& value, int newValue) {
  return std::atomic_ref<int>(value).exchange(newValue);
}

}  // namespace BRSearchUtil
