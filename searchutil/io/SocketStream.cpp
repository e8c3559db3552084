/*
 * Moves bytes between one socket and two fixed buffers, turning non-blocking system calls into
 * calls that wait up to a time-out. Reads come from the pushed-back byte, then the read buffer,
 * which is refilled through receiveInto; writes collect in the write buffer and leave through
 * sendAll. Both paths try the system call, wait when it would block and try again against one
 * countdown. error_ describes the latest operation that recorded one, while sendError_ stays
 * latched after a lost send and makes later writes fail.
 */
#include "searchutil/io/SocketStream.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "searchutil/base/Timer.h"

namespace BRSearchUtil {

namespace {

// EINTR counts as "not now": the wait that follows returns at once when the socket is ready, and
// the call is tried again.
bool wouldBlock(int error) { return error == EINTR || error == EAGAIN || error == EWOULDBLOCK; }

// What is left of a countdown, as the socket waits take it.
float microsecondsLeft(const CountdownTimer& countdown) {
  return static_cast<float>(countdown.remaining() * 1e6);
}

// A countdown of the stream's time-out; a negative one waits without limit.
CountdownTimer countdownOf(float microseconds) {
  return CountdownTimer(static_cast<double>(microseconds) / 1e6);
}

}  // namespace

SocketStream::SocketStream(SocketUtil::Socket socket)
    : socket_(socket), readPosition_(readBuffer_), readEnd_(readBuffer_) {
  // The flags are read first so that the others survive, and a socket that is already non-blocking
  // costs no second call.
  int flags = ::fcntl(socket_, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(socket_, F_SETFL, flags | O_NONBLOCK);
}

void SocketStream::setTimeout(float microseconds) {
  timeout_ = microseconds;
  waitAgain_ = false;
}

ErrorCode SocketStream::setError(ErrorCode code) {
  error_ = code;
  // errno is taken here, so a failing path must reach this before another call can change it.
  systemError_ = code == OK ? 0 : errno;
  return code;
}

ErrorCode SocketStream::getError(int* systemError) {
  if (systemError != nullptr) *systemError = systemError_;
  return error_;
}

void SocketStream::clearError() {
  error_ = OK;
  systemError_ = 0;
  sendError_ = OK;
}

ErrorCode SocketStream::close() {
  String text;
  ErrorCode result = SocketUtil::closeSocket(socket_, text);
  // The number is dropped even after a failure, since the descriptor is gone by then and the
  // system may give the number to another file.
  socket_ = SocketUtil::INVALID_SOCKET;
  return result == OK ? OK : setError(result);
}

// Bytes still in the write buffer are neither sent nor handed over, so flush before releasing.
SocketUtil::Socket SocketStream::release(String& pending) {
  if (hasPushedBack_) pending.append(&pushedBack_, 1);
  hasPushedBack_ = false;
  pending.append(readPosition_, static_cast<unsigned>(available()));
  readPosition_ = readEnd_ = readBuffer_;
  return std::exchange(socket_, SocketUtil::INVALID_SOCKET);
}

ErrorCode SocketStream::waitReady(float microseconds, bool forRead, bool forWrite) {
  String text;
  ErrorCode result = SocketUtil::select(socket_, microseconds, forRead, forWrite, text);
  // A time-out or a pending socket error is left for the caller to record, because with wait-again
  // a time-out is no failure.
  if (result == SOCKET_SELECT_FAILED) setError(result);
  return result;
}

// False only when the wait ran out with nothing to read; readiness, an error
// or a hang-up is left for the receive to report as it finds it.
bool SocketStream::bytesArrive(float microseconds) {
  pollfd watched{socket_, POLLIN, 0};
  if (SocketUtil::pollFor(watched, microseconds) != 0) return true;
  // A poll that runs out leaves errno alone; this gives setError a meaningful number to record.
  errno = ETIMEDOUT;
  return false;
}

// Receives what has arrived, waiting for it at most the time-out (or on and
// on with wait-again). The receive is tried before the wait, which then only
// runs when nothing is there yet; right after a send it is the other way
// round, which spares a receive that would find nothing.
ErrorCode SocketStream::receiveInto(char* target, std::size_t capacity, std::size_t& received) {
  error_ = OK;
  systemError_ = 0;
  received = 0;
  // One countdown covers all rounds of the loop, so interruptions and early wake-ups use up the
  // same time-out.
  CountdownTimer deadline = countdownOf(timeout_);
  bool waitFirst = replyAwaited_;
  replyAwaited_ = false;
  for (;;) {
    if (waitFirst) {
      waitFirst = false;
      if (!bytesArrive(microsecondsLeft(deadline))) {
        if (!waitAgain_) return setError(SOCKET_TIMEOUT);
        deadline.restart();
        waitFirst = true;
        continue;
      }
    }
    ssize_t count = ::recv(socket_, target, capacity, 0);
    if (count > 0) {
      received = static_cast<std::size_t>(count);
      return setError(OK);
    }
    // Zero means the peer has closed only because capacity is above zero; a call with no room
    // would look like the end of the stream.
    if (count == 0) {
      endOfStream_ = true;
      return setError(EC_EOF);
    }
    if (!wouldBlock(errno)) return setError(SOCKET_READ_FAILED);
    ErrorCode ready = waitReady(microsecondsLeft(deadline), true, false);
    if (ready == SOCKET_TIMEOUT && waitAgain_) {
      deadline.restart();  // a fresh slice, not a spin on an expired deadline
      continue;
    }
    if (ready != OK) return setError(ready);
  }
}

// Received bytes go to the start of the buffer, so call this when it is empty or unread bytes are
// overwritten. When nothing arrives the positions stay as they were.
ErrorCode SocketStream::fill() {
  std::size_t received = 0;
  ErrorCode result = receiveInto(readBuffer_, BUFFER_SIZE, received);
  if (received > 0) {
    readPosition_ = readBuffer_;
    readEnd_ = readBuffer_ + received;
  }
  return result;
}

ErrorCode SocketStream::sendAll(const char* data, std::size_t length) {
  error_ = OK;
  systemError_ = 0;
  CountdownTimer deadline = countdownOf(timeout_);
  int failedSends = 0;
  while (length > 0) {
    // Without MSG_NOSIGNAL, sending on a connection the peer has reset would raise SIGPIPE, which
    // ends the process by default.
    ssize_t sent = ::send(socket_, data, length, MSG_NOSIGNAL);
    // A send may take part of the data: of 40000 bytes with 16384 taken, the loop goes on with the
    // remaining 23616.
    if (sent >= 0) {
      replyAwaited_ = sent > 0;
      data += sent;
      length -= static_cast<std::size_t>(sent);
      continue;
    }
    if (!wouldBlock(errno)) return setError(SOCKET_WRITE_FAILED);
    // This counts interrupted sends: the second within one call fails it, while a full socket
    // buffer may be waited for repeatedly.
    if (errno != EAGAIN && errno != EWOULDBLOCK && ++failedSends >= 2) {
      return setError(SOCKET_WRITE_FAILED);
    }
    ErrorCode ready = waitReady(microsecondsLeft(deadline), false, true);
    if (ready == SOCKET_TIMEOUT && waitAgain_) {
      deadline.restart();
      continue;
    }
    if (ready != OK) return setError(ready);
  }
  return setError(OK);
}

ErrorCode SocketStream::sendFailure(ErrorCode code) {
  sendError_ = code;
  return code;
}

ErrorCode SocketStream::flush() {
  if (sendError_ != OK) return setError(sendError_);
  std::size_t length = writeLength_;
  // Emptied before sending: after a failure part of the bytes may be out already, and a later
  // flush must not send them twice.
  writeLength_ = 0;
  ErrorCode result = sendAll(writeBuffer_, length);
  return result != OK && length > 0 ? sendFailure(result) : result;
}

ErrorCode SocketStream::putc(char c) {
  if (sendError_ != OK) return setError(sendError_);
  // A full buffer is sent when the next byte comes, so the 32768th byte stays buffered until then
  // or until a flush.
  if (writeLength_ == BUFFER_SIZE) {
    if (ErrorCode flushed = flush(); flushed != OK) return flushed;
  }
  writeBuffer_[writeLength_++] = c;
  return OK;
}

unsigned SocketStream::write(const String& text) { return write(text, text.getLength()); }

unsigned SocketStream::write(const void* data, unsigned length) {
  error_ = OK;
  systemError_ = 0;
  if (sendError_ != OK) {
    setError(sendError_);
    return 0;
  }
  const char* bytes = static_cast<const char*>(data);
  unsigned handed = 0;
  while (handed < length) {
    unsigned rest = length - handed;
    if (writeLength_ == 0 && rest >= BUFFER_SIZE) {
      // Nothing is buffered and the rest would fill the buffer: send it from
      // the caller's memory without copying.
      if (ErrorCode sent = sendAll(bytes + handed, rest); sent != OK) {
        sendFailure(sent);
        return handed;
      }
      return length;
    }
    // With 100 bytes buffered and 70000 to write, 32668 fill the buffer and are flushed; the
    // remaining 37332 then go out directly. A short tail stays buffered until a flush.
    unsigned piece = std::min<unsigned>(rest, BUFFER_SIZE - static_cast<unsigned>(writeLength_));
    std::memcpy(writeBuffer_ + writeLength_, bytes + handed, piece);
    writeLength_ += piece;
    if (writeLength_ == BUFFER_SIZE && flush() != OK) return handed;
    handed += piece;
  }
  return handed;
}

SocketStream& SocketStream::operator<<(const char* text) {
  if (text == nullptr) return *this;
  if (sendError_ != OK) {
    setError(sendError_);
    return *this;
  }
  std::size_t length = std::strlen(text);
  // Bytes waiting in the write buffer stay there, so this text overtakes them; flush first where
  // order matters.
  if (ErrorCode sent = sendAll(text, length); sent != OK && length > 0) sendFailure(sent);
  return *this;
}

SocketStream& operator<<(SocketStream& stream, const String& text) {
  return stream << static_cast<const char*>(text);
}

ErrorCode SocketStream::ungetc(char c) {
  pushedBack_ = c;
  hasPushedBack_ = true;
  return OK;
}

ErrorCode SocketStream::getc(char& c) {
  if (hasPushedBack_) {
    hasPushedBack_ = false;
    c = pushedBack_;
    return OK;
  }
  if (available() == 0) {
    ErrorCode filled = fill();
    // A data byte can be 0xFF as well, so the answered code, not c, tells the end. Other failures
    // leave c unchanged.
    if (filled == EC_EOF) c = static_cast<char>(0xFF);
    if (filled != OK) return filled;
  }
  c = *readPosition_++;
  return OK;
}

ErrorCode SocketStream::gets(char* buffer, int size) {
  // Once the end has been seen, each call yields an empty line with EC_EOF, provided size leaves
  // room for it.
  if (endOfStream_) {
    if (size >= 2) {
      buffer[0] = '\n';
      buffer[1] = 0;
    } else if (size == 1) {
      buffer[0] = 0;
    }
    return setError(EC_EOF);
  }
  error_ = OK;
  systemError_ = 0;
  if (size < 1) return OK;
  // One byte is kept for the closing NUL. With size 5, "abcdef\n" comes as "abcd" and then "ef\n";
  // the newline is delivered with its line.
  const std::size_t limit = static_cast<std::size_t>(size) - 1;
  std::size_t count = 0;
  bool lineEnded = false;
  ErrorCode last = OK;
  if (hasPushedBack_ && limit > 0) {
    hasPushedBack_ = false;
    buffer[count++] = pushedBack_;
    lineEnded = pushedBack_ == '\n';
  }
  while (count < limit && !lineEnded) {
    if (available() == 0) {
      last = fill();
      if (last != OK) break;
    }
    std::size_t scan = std::min(available(), limit - count);
    const void* end = std::memchr(readPosition_, '\n', scan);
    std::size_t piece = end != nullptr ? static_cast<const char*>(end) - readPosition_ + 1 : scan;
    std::memcpy(buffer + count, readPosition_, piece);
    readPosition_ += piece;
    count += piece;
    lineEnded = end != nullptr;
  }
  buffer[count] = 0;
  // With nothing delivered, the reason from fill is answered; a partial line counts as success and
  // clears that error, which the next call meets again if it persists.
  if (count == 0) return last;
  return setError(OK);
}

unsigned SocketStream::read(void* buffer, unsigned length) {
  error_ = OK;
  systemError_ = 0;
  char* out = static_cast<char*>(buffer);
  std::size_t delivered = 0;
  if (hasPushedBack_) {
    if (length == 0) return 0;
    hasPushedBack_ = false;
    out[delivered++] = pushedBack_;
  }
  while (delivered < length) {
    std::size_t piece = std::min(available(), length - delivered);
    std::memcpy(out + delivered, readPosition_, piece);
    readPosition_ += piece;
    delivered += piece;
    // Bytes left over mean the request is complete, and the loop condition ends it. Otherwise the
    // buffer is empty and is refilled below, even when nothing more is wanted.
    if (available() != 0) continue;
    std::size_t wanted = length - delivered;
    if (wanted >= BUFFER_SIZE) {
      // A large request takes the bytes straight into the caller's memory.
      std::size_t received = 0;
      const ErrorCode outcome = receiveInto(out + delivered, wanted, received);
      delivered += received;
      if (outcome != OK) break;
      if (delivered < length) continue;
    }
    // A failure ends the read but keeps the delivered count; the caller finds the reason in
    // getError.
    if (fill() != OK) break;
  }
  return static_cast<unsigned>(delivered);
}

}  // namespace BRSearchUtil
