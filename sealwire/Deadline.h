#pragma once

#include <chrono>
#include <cstdint>

namespace sealwire {

// The end of an operation's time allowance, fixed when the operation starts.
// A timeout that reads as negative when taken as signed counts as 0. A single
// wait is at most 300 s; once the deadline has passed a wait is a mere poll.
class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Deadline(std::uint32_t timeoutMs)
      : end_(Clock::now() +
             std::chrono::milliseconds(static_cast<std::int32_t>(timeoutMs) < 0 ? 0 : timeoutMs)) {}

  int waitMs() const {
    constexpr long long kLongestWait = 300000;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count();
    return static_cast<int>(left > kLongestWait ? kLongestWait : left > 0 ? left : 0);
  }

 private:
  Clock::time_point end_;
};

}  // namespace sealwire
