#pragma once

#include <exception>
#include <string>

#include "platform/host/FrameworkString.h"

namespace com::brindle::bedrock::util {

// The root of the framework's exceptions: a message and, optionally, the
// exception that caused it. what() gives the message as UTF-8. Exceptions are
// plain values, safe to copy and to rethrow on any thread.
class XPException : public std::exception {
 public:
  explicit XPException(FrameworkString message);
  XPException(FrameworkString message, const std::exception_ptr& cause);

  const char* what() const noexcept override { return utf8_.c_str(); }
  const FrameworkString& GetMessage() const { return message_; }
  std::exception_ptr GetCause() const { return cause_; }  // null when there is none

  // The exception to throw for `e`, an exception caught at the framework's
  // boundary: a framework exception (an XPException or one derived from it)
  // comes back as it is, keeping its type; anything else, and a null pointer,
  // comes back wrapped in a new XPException whose cause it is.
  static std::exception_ptr GetInstance(const std::exception_ptr& e);

 private:
  FrameworkString message_;
  std::string utf8_;
  std::exception_ptr cause_;
};

// An argument that the callee cannot take.
class XPIllegalArgumentException : public XPException {
 public:
  using XPException::XPException;
};

// A reference that was null, or that no longer refers to a live object. Made
// either with a message or over the fault that caused it (the message is then
// the cause's text).
class XPNullPointerException : public XPException {
 public:
  using XPException::XPException;
  explicit XPNullPointerException(const std::exception_ptr& cause);
};

// An operation that the object does not offer.
class XPUnsupportedOperationException : public XPException {
 public:
  using XPException::XPException;
};

}  // namespace com::brindle::bedrock::util
