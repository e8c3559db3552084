#include "platform/host/XPException.h"

#include <utility>

namespace com::brindle::bedrock::util {
namespace {

// The text of an arbitrary caught exception, for wrapping it.
FrameworkString describe(const std::exception_ptr& e) {
  if (!e) return FrameworkString("Unknown exception");
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& caught) {
    return FrameworkString(caught.what());
  } catch (...) {
    return FrameworkString("Unknown exception");
  }
}

}  // namespace

XPException::XPException(FrameworkString message) : XPException(std::move(message), nullptr) {}

XPException::XPException(FrameworkString message, std::exception_ptr cause)
    : message_(std::move(message)), utf8_(message_.ToUtf8()), cause_(std::move(cause)) {}

XPNullPointerException::XPNullPointerException(std::exception_ptr cause)
    : XPException(describe(cause), cause) {}

std::exception_ptr XPException::GetInstance(std::exception_ptr e) {
  if (e) {
    try {
      std::rethrow_exception(e);
    } catch (const XPException&) {
      return e;
    } catch (...) {
    }
  }
  return std::make_exception_ptr(XPException(describe(e), e));
}

}  // namespace com::brindle::bedrock::util
