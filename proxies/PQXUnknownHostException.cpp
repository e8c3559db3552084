#include "proxies/PQXUnknownHostException.h"

namespace com::brindle::basalt::impl::search::searchinternal {

namespace {

bedrock::util::FrameworkString textOf(const std::exception_ptr& cause) {
  try {
    if (cause) std::rethrow_exception(cause);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown host";
}

}  // namespace

PQXUnknownHostException::PQXUnknownHostException(std::exception_ptr cause)
    : XPException(textOf(cause), cause) {}

}  // namespace com::brindle::basalt::impl::search::searchinternal
