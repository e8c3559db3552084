#pragma once

#include "platform/host/FrameworkString.h"

namespace com::brindle::basalt::log {

// The host framework's logger, handed to the components that log through it.
// A message text may hold the placeholders {0} and {1}; the logger fills them
// with the arguments in order. The framework owns the logger (callers keep a
// shared reference) and makes it safe to call from any thread.
class IBALogger {
 public:
  using Text = bedrock::util::FrameworkString;

  virtual ~IBALogger() = default;

  virtual bool IsDebugEnabled() = 0;
  virtual void Debug(const Text& text) = 0;
  virtual void Debug(const Text& text, const Text& arg) = 0;
  virtual void Debug(const Text& text, long arg) = 0;
  virtual void Debug(const Text& text, long arg0, long arg1) = 0;
  virtual void Error(const Text& text) = 0;
  virtual void Error(const Text& text, long arg) = 0;
  virtual void Error(const Text& text, long arg0, long arg1) = 0;
};

}  // namespace com::brindle::basalt::log
