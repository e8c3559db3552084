#include "sealwire/ChannelSocket.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace sealwire {

bool ChannelSocket::wait(short events, const Deadline& deadline) {
  pollfd entry{fd_, events, 0};
  int ready;
  do {
    ready = poll(&entry, 1, deadline.waitMs());
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) lastError_ = errno;
  if (ready == 0) lastError_ = ETIMEDOUT;
  return ready == 1 && (entry.revents & (events | POLLERR | POLLHUP)) != 0;
}

ChannelSocket::SendResult ChannelSocket::sendAll(std::span<iovec> pieces,
                                                 const Deadline& deadline) {
  while (!pieces.empty()) {
    msghdr message{};
    message.msg_iov = pieces.data();
    message.msg_iovlen = pieces.size();
    const ssize_t sent = sendmsg(fd_, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait(POLLOUT, deadline)) return SendResult::TimedOut;
      continue;
    }
    if (sent < 0) {
      lastError_ = errno;
      return SendResult::Failed;
    }
    auto left = static_cast<std::size_t>(sent);
    while (!pieces.empty() && left >= pieces.front().iov_len) {
      left -= pieces.front().iov_len;
      pieces = pieces.subspan(1);
    }
    if (!pieces.empty()) {
      pieces.front().iov_base = static_cast<char*>(pieces.front().iov_base) + left;
      pieces.front().iov_len -= left;
    }
  }
  return SendResult::Sent;
}

ChannelSocket::SendResult ChannelSocket::sendAll(const void* data, std::size_t size,
                                                 const Deadline& deadline) {
  iovec piece{const_cast<void*>(data), size};
  return sendAll(std::span<iovec>(&piece, 1), deadline);
}

long ChannelSocket::receive(void* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = recv(fd_, buffer, size, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) lastError_ = errno;
  return static_cast<long>(got);
}

}  // namespace sealwire
