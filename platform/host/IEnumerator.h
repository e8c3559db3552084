#pragma once

#include <memory>

#include "platform/host/EnumeratorIterator.h"
#include "platform/host/XPException.h"

namespace com::brindle::bedrock::util {

// The runtime's enumerator: a cursor that stands before the first element until
// the first MoveNext. Current() is the element of the last successful step;
// what it does elsewhere, and whether Reset() is offered, is up to the
// implementation (InvalidOperationException and XPUnsupportedOperationException
// are the usual answers). An enumerator is used from one thread at a time.
template <class T>
class IEnumerator {
 public:
  using value_type = T;

  virtual ~IEnumerator() = default;

  // The element at the cursor.
  virtual T Current() = 0;
  // Moves to the next element; false, once there is none.
  virtual bool MoveNext() = 0;
  // Moves the cursor back before the first element.
  virtual void Reset() = 0;

  EnumeratorIterator<IEnumerator> begin() { return EnumeratorIterator<IEnumerator>(this); }
  EnumeratorEnd end() { return {}; }
};

template <class T>
T currentOf(IEnumerator<T>& enumerator) {
  return enumerator.Current();
}

// A range for over a shared enumerator; a null one throws XPNullPointerException.
template <class T>
EnumeratorIterator<IEnumerator<T>> begin(const std::shared_ptr<IEnumerator<T>>& enumerator) {
  if (!enumerator) throw XPNullPointerException("Reference cannot be null.");
  return enumerator->begin();
}
template <class T>
EnumeratorEnd end(const std::shared_ptr<IEnumerator<T>>&) {
  return {};
}

}  // namespace com::brindle::bedrock::util
