#pragma once

#include <cstddef>
#include <string>

namespace soak {

// What this process holds at one moment: open descriptors, live child
// processes, heap bytes in use and resident memory. Read from /proc and the
// allocator; any thread may take a reading.
struct ProcessGauge {
  std::size_t descriptors = 0;
  std::size_t children = 0;
  std::size_t heapBytes = 0;
  std::size_t residentBytes = 0;

  static ProcessGauge now();
  std::string describe() const;
};

}  // namespace soak
