#pragma once

#include <stdexcept>
#include <string>

namespace com::brindle::bedrock::util {

// The runtime's error for a call that the object's state does not allow, such
// as reading the current element of an enumerator that stands before its first
// element or past its last. It is not a framework exception, so
// XPException::GetInstance wraps it.
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The text that enumerators give when there is no current element.
inline constexpr const char* kInvalidEnumeratorPosition =
    "Attempt to get current from an Enumerator at an invalid position.";

}  // namespace com::brindle::bedrock::util
