#pragma once

#include <cstddef>
#include <memory>

#include "platform/host/IXPEnumerator.h"

namespace com::brindle::bedrock::util {

// A collection of values (object references are shared pointers). Not safe for
// use from several threads at once.
template <class T>
class IXPCollection {
 public:
  virtual ~IXPCollection() = default;

  // Adds one element.
  virtual void Add(T element) = 0;
  // Removes every element.
  virtual void Clear() = 0;
  // The number of elements.
  virtual std::size_t Size() const = 0;
  // An enumerator over the elements as they are now; changing the collection
  // afterwards does not change what it yields.
  virtual std::shared_ptr<IXPEnumerator<T>> GetEnumerator() const = 0;
};

// A collection that keeps its elements in the order they were added.
template <class T>
class IXPList : public IXPCollection<T> {
 public:
  // The element at `index`, counted from 0; out of range: XPIllegalArgumentException.
  virtual T Get(std::size_t index) const = 0;
};

}  // namespace com::brindle::bedrock::util
