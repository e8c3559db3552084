#pragma once

#include <cstdint>

#include "platform/host/FrameworkString.h"

namespace com::brindle::basalt::search {

// One document property of a file on disk. Either text may be null when the
// file reports the property without a name or without a value.
struct DelveFileProperty {
  std::int32_t propId = 0;
  bedrock::util::FrameworkString propName = nullptr;
  bedrock::util::FrameworkString propValue = nullptr;
};

}  // namespace com::brindle::basalt::search
