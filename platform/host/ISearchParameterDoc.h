#pragma once

#include <cstdint>

#include "platform/host/ISearchMappingDoc.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A parameter of the server, read from it, with its bounds. Values are unsigned
// 32-bit numbers; a value outside the hard bounds throws
// XPIllegalArgumentException when it is sent.
class ISearchParameterDoc : public virtual ISearchMappingDoc {
 public:
  // The parameter's value.
  virtual std::int64_t GetValue() = 0;
  // Sets the value; only the low 32 bits are kept.
  virtual void SetValue(std::int64_t value) = 0;
  // The parameter's default value.
  virtual std::int64_t GetDefaultValue() = 0;
  // The smallest value the server takes.
  virtual std::int64_t GetHardMin() = 0;
  // The largest value the server takes.
  virtual std::int64_t GetHardMax() = 0;
  // What the parameter does.
  virtual String GetDescription() = 0;
};

}  // namespace com::brindle::basalt::search
