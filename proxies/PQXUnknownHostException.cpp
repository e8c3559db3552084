#include "proxies/PQXUnknownHostException.h"

namespace com::brindle::basalt::impl::search::searchinternal {

namespace {

bedrock::util::FrameworkString textOf(const std::exception_ptr& cause) {
  constexpr const char* kUnknownHost = "Unknown host";
  if (!cause) return kUnknownHost;
  try {
    std::rethrow_exception(cause);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return kUnknownHost;
  }
}

}  // namespace

PQXUnknownHostException::PQXUnknownHostException(const std::exception_ptr& cause)
    : XPException(textOf(cause), cause) {}

}  // namespace com::brindle::basalt::impl::search::searchinternal
