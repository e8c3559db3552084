#pragma once

#include "platform/host/XPException.h"

namespace com::brindle::basalt::exceptions {

// An object was asked for before the start-up that makes it had completed.
class BAObjectNotInitializedException : public bedrock::util::XPException {
 public:
  using XPException::XPException;
};

}  // namespace com::brindle::basalt::exceptions
