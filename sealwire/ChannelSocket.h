#pragma once

#include <poll.h>
#include <sys/uio.h>

#include <cstddef>
#include <span>

#include "sealwire/Deadline.h"

namespace sealwire {

// The channel's view of a socket that the framework connected and owns: waits,
// sends and receives on its descriptor and never closes it. errno of the last
// failed call is kept for the log. Sends never raise SIGPIPE; interrupted calls
// are retried.
class ChannelSocket {
 public:
  enum class SendResult { Sent, TimedOut, Failed };

  explicit ChannelSocket(int descriptor) : fd_(descriptor) {}

  long handle() const { return fd_; }
  int lastError() const { return lastError_; }

  // True when the socket became readable before the deadline.
  bool waitReadable(const Deadline& deadline) { return wait(POLLIN, deadline); }

  // Sends every byte of the pieces, in order, within the deadline; a send that
  // takes only part of them is followed by another for the rest.
  SendResult sendAll(std::span<iovec> pieces, const Deadline& deadline);
  SendResult sendAll(const void* data, std::size_t size, const Deadline& deadline);

  // One blocking receive: the count, 0 at the peer's end, -1 on an error.
  long receive(void* buffer, std::size_t size);

 private:
  bool wait(short events, const Deadline& deadline);

  int fd_;
  int lastError_ = 0;
};

}  // namespace sealwire
