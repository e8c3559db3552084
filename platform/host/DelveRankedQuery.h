#pragma once

#include <cstdint>

#include "platform/host/FrameworkString.h"

namespace com::brindle::basalt::search {

// A query text of the node's query logs and how often it was asked.
struct DelveRankedQuery {
  bedrock::util::FrameworkString _queryString = nullptr;
  std::int32_t _frequency = 0;
};

}  // namespace com::brindle::basalt::search
