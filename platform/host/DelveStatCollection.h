#pragma once

namespace com::brindle::basalt::search {

// Summary statistics of a series of numbers.
struct DelveStatCollection {
  float _max = 0.0F;
  float _min = 0.0F;
  float _mean = 0.0F;
  float _stddev = 0.0F;
};

}  // namespace com::brindle::basalt::search
