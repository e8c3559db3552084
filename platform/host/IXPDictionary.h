#pragma once

#include <cstddef>
#include <memory>

#include "platform/host/IXPEnumerator.h"

namespace com::brindle::bedrock::util {

// A table from keys to values (object references are shared pointers). Not
// safe for use from several threads at once.
template <class K, class V>
class IXPDictionary {
 public:
  virtual ~IXPDictionary() = default;

  // The value stored under `key`, or an empty value (a null reference) when there is none.
  virtual V GetElement(const K& key) const = 0;
  // An enumerator over the values as they are now, in no particular order.
  virtual std::shared_ptr<IXPEnumerator<V>> GetElements() const = 0;
  // Stores `value` under `key`, replacing what was there.
  virtual void PutElement(K key, V value) = 0;
  // The number of keys.
  virtual std::size_t Size() const = 0;
};

}  // namespace com::brindle::bedrock::util
