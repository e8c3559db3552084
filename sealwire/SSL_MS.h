#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/FrameworkString.h"
#include "platform/host/IBALogger.h"
#include "sealwire/Export.h"
#include "sealwire/SSL_Recv_Buffer.h"

namespace platform::security {
class CertStore;
struct SecHandle;
}  // namespace platform::security

namespace sealwire {

struct SSL_DATA;
struct SSL_BUF;
class ChannelSocket;
class Deadline;

// A TLS client channel over a socket that the caller has connected and keeps
// owning: the channel uses its descriptor and never closes it.
//
// Init loads the security provider once per process (a module beside this
// library) and must succeed before the first channel is made; Shutdown unloads
// it after the last channel is released. Init, Shutdown and
// SetValidateServerCertificate are called from one thread at a time; each
// channel is used by one thread at a time.
//
// The channel speaks TLS 1.2 and 1.3 only. With validation on (the default)
// the server's chain, dates, revocation (from lists in the trust store) and
// name are checked. A client certificate is taken from the "MY" store when one
// whose subject holds the process user's name is there.
//
// Failures are reported by the bool results and through the logger; Init, the
// constructor and Authenticate (when the established context is unusable)
// throw std::exception-derived errors.
class SEALWIRE_API SSL_MS {
 public:
  using IBALogger = com::brindle::basalt::log::IBALogger;
  using FrameworkString = com::brindle::bedrock::util::FrameworkString;

  static void Init();
  static void Shutdown();
  static void SetValidateServerCertificate(bool flag);

  // Acquires the channel's credentials; throws std::runtime_error on failure.
  explicit SSL_MS(std::shared_ptr<IBALogger> pLogger);
  ~SSL_MS();
  SSL_MS(const SSL_MS&) = delete;
  SSL_MS& operator=(const SSL_MS&) = delete;

  // Frees the credentials, the context and the buffers; the destructor does
  // the same when this was not called. No other call may follow.
  void Dispose();

  // The client handshake with the server named pServerName.
  bool Authenticate(int socket, const FrameworkString& pServerName, std::uint32_t dwTimeout);
  // Encrypts len bytes of data from index as one message (at most 16384
  // bytes) and writes all of it within the timeout.
  bool Send(int socket, const std::vector<std::uint8_t>& data, int index, int len,
            std::uint32_t dwTimeout);
  // Delivers decrypted bytes into buff's window: those held back from an
  // earlier call first, then whole records already received, and only then
  // reads the socket once. True with m_receivedLen 0 when a record is still
  // incomplete; serves a server's renegotiation or key update on the way.
  // Data that a server sends while its renegotiation runs is delivered in
  // order, and that handshake is over when the call returns (or, when bytes
  // held back fill up first, when a later call has delivered them).
  bool Recv(int socket, SSL_Recv_Buffer& buff, std::uint32_t dwTimeout);
  // Ends the TLS connection, first sending a close-notify when bCloseFlag is
  // set. False when the channel was not open.
  bool Close(int socket, bool bCloseFlag);
  bool IsDataWaiting() const { return m_pExtraData != nullptr; }

 private:
  enum class Decrypted { Done, NeedMore, Failed };

  void acquireCredentials();
  void release();
  void deleteContext();
  void DebugSecHandle(const platform::security::SecHandle& sh, const char* pAction);
  std::int32_t Renegotiate(ChannelSocket& socket, bool fDoInitialRead,
                           const std::vector<std::uint8_t>& pending,
                           std::vector<std::uint8_t>& pExtraData, const Deadline& deadline);
  Decrypted decryptPending(int socket, ChannelSocket& channel, SSL_Recv_Buffer& buff, int& room,
                           const Deadline& deadline);
  void deliver(SSL_Recv_Buffer& buff, const std::uint8_t* data, int size, int& room);
  void handOutHeldBack(SSL_Recv_Buffer& buff);
  bool sendCloseNotify(ChannelSocket& channel);

  int m_cbIoBuf = 0;
  platform::security::CertStore* m_hCertStore = nullptr;
  std::uint32_t m_cbMaxMessage = 0;
  std::uint32_t m_dwSSPIFlags = 0;
  bool m_bClosePossible = false;
  bool m_bReleased = false;
  std::unique_ptr<SSL_BUF> m_pExtraData;
  std::unique_ptr<SSL_DATA> m_pData;
  std::shared_ptr<IBALogger> m_pLogger;
  std::vector<std::uint8_t> m_sendCopy;  // reused so that Send allocates once
};

}  // namespace sealwire
