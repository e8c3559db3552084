/*
 * Turns a caught exception into one the framework can throw: GetInstance tests its type, then
 * passes it through or wraps it with the text from describe.
 */
#include "platform/host/XPException.h"

#include <utility>

namespace com::brindle::bedrock::util {
namespace {

// The text of an arbitrary caught exception, for wrapping it.
FrameworkString describe(const std::exception_ptr& e) {
  if (!e) return FrameworkString("Unknown exception");
  try {
    // An exception_ptr gives no direct access to its object, so it is rethrown here to reach
    // what().
    std::rethrow_exception(e);
  } catch (const std::exception& caught) {
    return FrameworkString(caught.what());
  } catch (...) {
    return FrameworkString("Unknown exception");
  }
}

bool isFrameworkException(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const XPException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// utf8_ is built from message_, not from the moved-from parameter; this relies on message_ being
// declared before utf8_.
XPException::XPException(FrameworkString message)
    : message_(std::move(message)), utf8_(message_.ToUtf8()) {}

XPException::XPException(FrameworkString message, const std::exception_ptr& cause)
    : message_(std::move(message)), utf8_(message_.ToUtf8()) {
  cause_ = cause;
}

XPNullPointerException::XPNullPointerException(const std::exception_ptr& cause)
    : XPException(describe(cause), cause) {}

std::exception_ptr XPException::GetInstance(const std::exception_ptr& e) {
  if (isFrameworkException(e)) return e;
  // A std::runtime_error("disk") becomes an XPException with the message "disk" and e as its
  // cause; a null e gives "Unknown exception" and a null cause.
  return std::make_exception_ptr(XPException(describe(e), e));
}

}  // namespace com::brindle::bedrock::util
