#pragma once

#include <memory>

#include "platform/host/EnumeratorIterator.h"
#include "platform/host/XPException.h"

namespace com::brindle::bedrock::util {

// The framework's enumerator: it stands before the first element until the
// first MoveNext, and walks forward only. It also works in a range for, over
// the object or over a shared pointer to it:
//   for (const auto& doc : docSet->GetEnumerator()) ...
// Range over the shared pointer that a call returns, as above: it lives as long
// as the loop, whereas `*docSet->GetEnumerator()` would not. The range uses the
// enumerator up. Used from one thread at a time.
template <class T>
class IXPEnumerator {
 public:
  using value_type = T;

  virtual ~IXPEnumerator() = default;

  // The element of the last successful MoveNext; before the first element and
  // after the last, the implementation's error (see XPEnumerator).
  virtual T GetCurrent() = 0;
  // Moves to the next element; false, once there is none.
  virtual bool MoveNext() = 0;

  EnumeratorIterator<IXPEnumerator> begin() { return EnumeratorIterator<IXPEnumerator>(this); }
  EnumeratorEnd end() { return {}; }
};

template <class T>
T currentOf(IXPEnumerator<T>& enumerator) {
  return enumerator.GetCurrent();
}

// A range for over a shared enumerator; a null one throws XPNullPointerException.
template <class T>
EnumeratorIterator<IXPEnumerator<T>> begin(const std::shared_ptr<IXPEnumerator<T>>& enumerator) {
  if (!enumerator) throw XPNullPointerException("Reference cannot be null.");
  return enumerator->begin();
}
template <class T>
EnumeratorEnd end(const std::shared_ptr<IXPEnumerator<T>>&) {
  return {};
}

}  // namespace com::brindle::bedrock::util
