#pragma once

#include <openssl/ssl.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/security/SecurityInterface.h"
#include "platform/security/TlsCredentials.h"

// One client TLS connection, run over memory buffers: the caller moves the
// bytes between this object and its socket. Input is taken only in whole
// records; a record that is not complete yet is left to the caller, who offers
// it again with more bytes behind it. Decryption happens in place in the
// caller's buffer. Used by one thread at a time.
namespace platform::security {

class TlsContext {
 public:
  static constexpr std::uint32_t kHeaderSize = 21;
  static constexpr std::uint32_t kTrailerSize = 256;
  static constexpr std::uint32_t kMaximumMessage = 16384;

  // Begins a handshake with `target` (may be null when the name is not
  // checked); `token` receives the first flight.
  static SECURITY_STATUS start(const TlsCredentials& credentials, const char* target,
                               std::unique_ptr<TlsContext>& out, SecBuffer& token);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  // Takes handshake input; `extra` is the count of bytes at the end of the
  // input that were not consumed. Once established, answers pending
  // post-handshake messages or, after requestShutdown, the close-notify.
  // During a new handshake that the server asked for, it stops at a data
  // record and returns SEC_I_RENEGOTIATE: that record and all behind it are
  // `extra`, for decrypt, and the handshake goes on after them.
  SECURITY_STATUS step(const std::uint8_t* input, std::size_t size, std::size_t& extra,
                       SecBuffer& token, std::uint32_t& attributes);
  SECURITY_STATUS encrypt(SecBufferDesc& message);
  // Decrypts the first record; SEC_I_RENEGOTIATE, with or without data, when
  // the handshake needs the caller: a message to answer, or a new handshake
  // begun and not finished.
  SECURITY_STATUS decrypt(SecBufferDesc& message);
  void requestShutdown() { shutdownRequested_ = true; }
  SecPkgContext_StreamSizes streamSizes() const;

 private:
  explicit TlsContext(SSL* ssl);
  SECURITY_STATUS setTarget(const TlsCredentials& credentials, const char* target);
  SECURITY_STATUS drain(SecBuffer& token);
  std::size_t pendingOutput() const;
  bool handshakeWaiting() const;

  SSL* ssl_;
  BIO* in_;   // owned by ssl_
  BIO* out_;  // owned by ssl_
  bool shutdownRequested_ = false;
};

}  // namespace platform::security
