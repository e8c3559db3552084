#pragma once

#include <exception>

#include "platform/host/XPException.h"
#include "proxies/Export.h"

namespace com::brindle::basalt::impl::search::searchinternal {

// A host name that could not be looked up; the cause is the resolver's
// failure, whose text is also the message.
class BASALTSEARCH_API PQXUnknownHostException : public bedrock::util::XPException {
 public:
  explicit PQXUnknownHostException(const std::exception_ptr& cause);
};

}  // namespace com::brindle::basalt::impl::search::searchinternal
