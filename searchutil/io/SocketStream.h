#pragma once

#include <cstddef>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/StreamInterface.h"
#include "searchutil/base/String.h"
#include "searchutil/io/SocketUtil.h"

namespace BRSearchUtil {

// A buffered byte stream over one connected TCP socket, which it switches to
// non-blocking mode. Each refill of the read buffer and each send waits at
// most the time-out (a negative one as long as a negative CountdownTimer),
// and a signal that interrupts it does not start it afresh; with wait-again
// set (the default, until setTimeout) a time-out does not end the wait. The
// first receive after a send waits before it reads, as the answer is rarely
// there yet.
//
// The stream does not own the socket: close() closes it, destruction does
// not. Each stream carries its two 32 KiB buffers inside itself, so it belongs
// on the heap. A stream belongs to one thread at a time.
//
// Failures are recorded with errno and answered; nothing throws. A failed
// send loses the bytes that were buffered; from then on every write, flush
// and putc fails with that code, so that a message with a hole in it is never
// reported as sent, until clearError(). A peer that resets the connection
// raises no signal.
class SocketStream : public StreamInterface {
 public:
  static constexpr unsigned BUFFER_SIZE = 32768;
  static constexpr float DEFAULT_TIMEOUT = 10000.0f;  // microseconds

  explicit SocketStream(SocketUtil::Socket socket);
  ~SocketStream() override = default;
  SocketStream(const SocketStream&) = delete;
  SocketStream& operator=(const SocketStream&) = delete;

  bool hasError() override { return error_ != OK; }
  // True once the peer has closed the connection.
  bool eof() override { return endOfStream_; }
  ErrorCode putc(char c) override;
  // At the end of the stream c becomes 0xFF and EC_EOF is answered.
  ErrorCode getc(char& c) override;
  // One byte of push-back; a second call replaces it.
  ErrorCode ungetc(char c) override;
  ErrorCode gets(char* buffer, int size) override;
  ErrorCode flush() override;
  ErrorCode getError(int* systemError) override;
  void clearError() override;
  // Delivers up to length bytes. Whenever the read buffer runs empty it is
  // refilled at once, also when the request is complete, so the last piece
  // of a reply comes with EC_EOF (peer closed) or SOCKET_TIMEOUT recorded.
  unsigned read(void* buffer, unsigned length) override;
  unsigned write(const String& text) override;
  // Answers the bytes handed on: all on success, else those before the piece
  // whose send failed.
  unsigned write(const void* data, unsigned length) override;

  // Sets the time-out in microseconds and clears wait-again.
  void setTimeout(float microseconds);
  float getTimeout() const { return timeout_; }
  SocketUtil::Socket getSocket() const { return socket_; }
  ErrorCode close();
  // Hands the socket over to a new owner, with the bytes already received
  // from it and not delivered yet (a pushed-back byte first) appended to
  // pending. The stream is left without a socket and without those bytes, so
  // that nothing is read twice and closing it cannot close the socket.
  SocketUtil::Socket release(String& pending);

  // Refills the read buffer.
  ErrorCode fill();
  // Sends the bytes directly, bypassing the write buffer.
  ErrorCode sendAll(const char* data, std::size_t length);
  ErrorCode waitReady(float microseconds, bool forRead, bool forWrite);
  ErrorCode waitReadable(float seconds) { return waitReady(seconds * 1e6f, true, false); }
  // Records the code with errno; answers the code.
  ErrorCode setError(ErrorCode code);

  // Sends the text at once, bypassing (and not flushing) the write buffer.
  SocketStream& operator<<(const char* text);

 private:
  // Waits for bytes to read; false when the time-out ran out first.
  bool bytesArrive(float microseconds);
  std::size_t available() const { return static_cast<std::size_t>(readEnd_ - readPosition_); }
  ErrorCode receiveInto(char* target, std::size_t capacity, std::size_t& received);
  ErrorCode sendFailure(ErrorCode code);

  ErrorCode error_ = OK;
  int systemError_ = 0;
  // Set when a send failed after bytes were taken for it; kept until
  // clearError.
  ErrorCode sendError_ = OK;
  SocketUtil::Socket socket_;
  char* readPosition_;
  char* readEnd_;
  std::size_t writeLength_ = 0;
  char pushedBack_ = 0;
  bool hasPushedBack_ = false;
  bool endOfStream_ = false;
  float timeout_ = DEFAULT_TIMEOUT;
  bool waitAgain_ = true;
  bool replyAwaited_ = false;  // bytes went out since the last receive
  char readBuffer_[BUFFER_SIZE];
  char writeBuffer_[BUFFER_SIZE];
};

// The string's text up to its first NUL, sent at once.
SocketStream& operator<<(SocketStream& stream, const String& text);

}  // namespace BRSearchUtil
