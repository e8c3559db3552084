// The handshake and data transfer of SSL_MS.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "sealwire/ChannelSocket.h"
#include "sealwire/SSL_DATA.h"
#include "sealwire/SSL_MS.h"
#include "sealwire/SecurityModule.h"

namespace sealwire {

using namespace platform::security;

namespace {

// Close has no timeout parameter, so the close-notify gets its own limit of 1.5 seconds.
constexpr std::uint32_t kCloseTimeoutMs = 1500;
// The most plaintext one TLS record can carry. decryptPending needs this much free space among the
// held-back bytes before it decrypts another record.
constexpr std::uint32_t kMaxPlainRecord = 16384;

// Error codes have the top bit set and are negative as signed values; SEC_E_OK and the SEC_I_
// codes are not. SEC_E_INCOMPLETE_MESSAGE therefore counts as failed here, although it only asks
// for more input.
bool failed(SECURITY_STATUS status) { return status < 0; }

// An output token of the provider, released when it goes.
class OutputToken {
 public:
  // The buffer starts out null because ISC_REQ_ALLOCATE_MEMORY makes the provider allocate the
  // token. desc_ points into this same object, so a copy would refer to the original's buffer and
  // free it a second time; that is why copying is deleted.
  OutputToken() : desc_{SECBUFFER_VERSION, 1, &buffer_} { buffer_.BufferType = SECBUFFER_TOKEN; }
  ~OutputToken() { release(); }
  OutputToken(const OutputToken&) = delete;
  OutputToken& operator=(const OutputToken&) = delete;

  SecBufferDesc* desc() { return &desc_; }
  bool empty() const { return buffer_.cbBuffer == 0 || buffer_.pvBuffer == nullptr; }
  const void* data() const { return buffer_.pvBuffer; }
  std::size_t size() const { return buffer_.cbBuffer; }
  // Resetting the buffer makes a second call harmless, so callers can release early and leave the
  // destructor to run as well.
  void release() {
    if (buffer_.pvBuffer != nullptr) pFuncs->FreeContextBuffer(buffer_.pvBuffer);
    buffer_ = {0, SECBUFFER_TOKEN, nullptr};
  }

 private:
  SecBuffer buffer_{};
  SecBufferDesc desc_;
};

// The length is compared with what remains after index, so index + len is never formed and cannot
// overflow. With size 16 and index 10, a len of 6 fits and 7 does not; index 16 with len 0 is
// accepted. The test of index against size must come first, or the subtraction would wrap.
bool windowFits(std::size_t size, int index, int len) {
  return index >= 0 && len >= 0 && static_cast<std::size_t>(index) <= size &&
         static_cast<std::size_t>(len) <= size - static_cast<std::size_t>(index);
}

}  // namespace

// Makes the first provider call without input to create the context and the opening token, sends
// that token, and lets Renegotiate run the rest of the exchange. The stream sizes are then read
// for Send. Every failure after the context exists deletes it again.
bool SSL_MS::Authenticate(int socket, const FrameworkString& pServerName, std::uint32_t dwTimeout) {
  const Deadline deadline(dwTimeout);
  ChannelSocket channel(socket);
  m_pLogger->Debug("Attempting to authenticate with the server.");
  m_dwSSPIFlags = kBaseRequestFlags;
  m_cbIoBuf = 0;
  deleteContext();  // a channel authenticated before starts afresh
  OutputToken token;
  std::uint32_t attributes = 0;
  SECURITY_STATUS status;
  try {
    const std::string name = pServerName.ToUtf8();
    status = pFuncs->InitializeSecurityContextA(
        &m_pData->hCreds, nullptr, pServerName.IsNull() ? nullptr : name.c_str(), m_dwSSPIFlags, 0,
        SECURITY_NATIVE_DREP, nullptr, 0, &m_pData->hContext, token.desc(), &attributes,
        &m_pData->tsExpiry);
  } catch (...) {
    // An exception from the name conversion or the provider becomes an ordinary failed status, so
    // the caller gets false and a log entry.
    status = SEC_E_INTERNAL_ERROR;
  }
  // The opening call cannot finish a handshake, since the server has not answered yet. Any status
  // but "continue", even SEC_E_OK, is therefore a failure.
  if (status != SEC_I_CONTINUE_NEEDED) {
    m_pLogger->Error("Can't initialize security context. Status = {0}.", status);
    return false;
  }
  DebugSecHandle(m_pData->hContext, "Initializing Security Context");
  if (!token.empty()) {
    const auto sent = channel.sendAll(token.data(), token.size(), deadline);
    if (sent != ChannelSocket::SendResult::Sent) {
      m_pLogger->Error(sent == ChannelSocket::SendResult::TimedOut
                           ? "Timed out trying to send data on socket {0}. WSAGetLastError() = {1}."
                           : "Unable to send data on socket {0}. WSAGetLastError() = {1}.",
                       channel.handle(), channel.lastError());
      token.release();
      deleteContext();
      return false;
    }
  }
  token.release();
  std::vector<std::uint8_t> extra;
  // The initial read is requested because our opening message is out and the next move is the
  // server's. A result of SEC_I_RENEGOTIATE is also refused below, as only SEC_E_OK opens the
  // channel.
  status = Renegotiate(channel, true, {}, extra, deadline);
  if (status != SEC_E_OK) {
    m_pLogger->Error(
        "Unable to negotiate mutually acceptable protocol on socket {0}. Status = {1}.",
        channel.handle(), status);
    deleteContext();
    return false;
  }
  // Records that came in behind the server's last handshake message are the
  // start of the data stream.
  std::copy(extra.begin(), extra.end(), m_pData->ioBuffer);
  m_cbIoBuf = static_cast<int>(extra.size());
  status = pFuncs->QueryContextAttributesA(&m_pData->hContext, SECPKG_ATTR_STREAM_SIZES,
                                           &m_pData->streamSizes);
  if (status != SEC_E_OK) {
    // errno is saved before logging and deleteContext, since either may change it.
    const int code = errno;
    m_pLogger->Error("Unable to query context attributes on socket {0}. Status = {1}.",
                     channel.handle(), status);
    deleteContext();
    throw std::system_error(code, std::system_category(), "QueryContextAttributesA");
  }
  // Send hands the header and trailer arrays of m_pData to the provider with these sizes, so
  // larger values would let it write past their ends.
  if (m_pData->streamSizes.cbHeader > kHeaderSpace ||
      m_pData->streamSizes.cbTrailer > kTrailerSpace) {
    const int code = errno;
    m_pLogger->Error("Required buffer too big on socket {0}.", channel.handle());
    deleteContext();
    throw std::system_error(code, std::system_category(), "Required buffer too big");
  }
  m_pLogger->Debug("Successfully authenticated socket {0}.", channel.handle());
  // Set only once everything has succeeded; until then Close returns false without touching the
  // context.
  m_bClosePossible = true;
  return true;
}

// Drives the handshake until it completes, fails or has to pause for data records. Each round
// feeds the gathered bytes to the provider, sends any token it produces and keeps the input it did
// not use. On SEC_E_OK or SEC_I_RENEGOTIATE the unused bytes go to pExtraData; on a negative
// status the context has been deleted before the return.
std::int32_t SSL_MS::Renegotiate(ChannelSocket& channel, bool fDoInitialRead,
                                 const std::vector<std::uint8_t>& pending,
                                 std::vector<std::uint8_t>& pExtraData, const Deadline& deadline) {
  DebugSecHandle(m_pData->hContext, "Renegotiating");
  // Whatever is left over goes to the receive buffer, so no more is read
  // than that buffer can hold.
  std::vector<std::uint8_t> buffer(kIoBufferSize);
  std::size_t fill = std::min<std::size_t>(pending.size(), buffer.size());
  std::copy_n(pending.begin(), fill, buffer.begin());
  pExtraData.clear();
  SECURITY_STATUS status = SEC_I_CONTINUE_NEEDED;
  while (status == SEC_I_CONTINUE_NEEDED || status == SEC_E_INCOMPLETE_MESSAGE ||
         status == SEC_I_INCOMPLETE_CREDENTIALS) {
    // Reading is needed only when nothing is buffered or the buffered message is cut short.
    // Otherwise the leftover of the last round may already hold the next message, and waiting on
    // the socket could stall until the deadline.
    if (fill == 0 || status == SEC_E_INCOMPLETE_MESSAGE) {
      if (fDoInitialRead) {
        if (!channel.waitReadable(deadline)) {
          status = SEC_E_INTERNAL_ERROR;
          break;
        }
        const long got = channel.receive(buffer.data() + fill, buffer.size() - fill);
        if (got <= 0) {
          status = SEC_E_INTERNAL_ERROR;
          break;
        }
        fill += static_cast<std::size_t>(got);
      } else {
        // When the server asked for the handshake, the first provider call may run with no input,
        // because it is our side that must speak first. Later rounds read as usual.
        fDoInitialRead = true;
      }
    }
    std::array<SecBuffer, 2> input{
        {{static_cast<std::uint32_t>(fill), SECBUFFER_TOKEN, buffer.data()}, {}}};
    SecBufferDesc inputDesc{SECBUFFER_VERSION, 2, input.data()};
    OutputToken token;
    std::uint32_t attributes = 0;
    status = pFuncs->InitializeSecurityContextA(
        &m_pData->hCreds, &m_pData->hContext, nullptr, m_dwSSPIFlags, 0, SECURITY_NATIVE_DREP,
        &inputDesc, 0, nullptr, token.desc(), &attributes, &m_pData->tsExpiry);
    // Failed calls can also yield a token: with the extended-error attribute set it is an alert
    // that tells the server why the handshake ended, so it is sent before the failure is handled.
    const bool answer = status == SEC_E_OK || status == SEC_I_CONTINUE_NEEDED ||
                        status == SEC_I_RENEGOTIATE ||
                        (failed(status) && (attributes & ISC_RET_EXTENDED_ERROR) != 0);
    if (answer && !token.empty() &&
        channel.sendAll(token.data(), token.size(), deadline) != ChannelSocket::SendResult::Sent) {
      token.release();
      DebugSecHandle(m_pData->hContext, "Deleting Security Context");
      deleteContext();
      status = SEC_E_INTERNAL_ERROR;
      break;
    }
    token.release();
    // The provider marks the second buffer SECBUFFER_EXTRA when input remains, and its cbBuffer
    // counts the unused bytes at the end of the input.
    const std::size_t extra = input[1].BufferType == SECBUFFER_EXTRA ? input[1].cbBuffer : 0;
    // This must come before the failed() test, because the code is negative. fill stays as it is,
    // so the next read appends to the partial message.
    if (status == SEC_E_INCOMPLETE_MESSAGE) continue;
    // SEC_I_RENEGOTIATE: data records came before the rest of the handshake;
    // the caller decrypts them and calls again.
    if (status == SEC_E_OK || status == SEC_I_RENEGOTIATE) {
      pExtraData.assign(buffer.begin() + static_cast<long>(fill - extra),
                        buffer.begin() + static_cast<long>(fill));
      break;
    }
    if (failed(status)) {
      m_pLogger->Error("Error establishing secure channel. Status = {0}", status);
      break;
    }
    if (status == SEC_I_INCOMPLETE_CREDENTIALS) {
      m_pLogger->Error("Error: server requested Client Certificate.");
      break;
    }
    // Moves the unused tail to the front for the next round. With fill 900 and extra 200, bytes
    // 700 to 899 move to 0 and fill becomes 200. The ranges may overlap, hence memmove.
    std::memmove(buffer.data(), buffer.data() + fill - extra, extra);
    fill = extra;
  }
  if (failed(status)) {
    DebugSecHandle(m_pData->hContext, "Deleting Security Context");
    deleteContext();
  }
  return status;
}

// Encrypts a private copy in place and sends header, data and trailer as one record. It relies on
// the stream sizes that Authenticate stored.
bool SSL_MS::Send(int socket, const std::vector<std::uint8_t>& data, int index, int len,
                  std::uint32_t dwTimeout) {
  const Deadline deadline(dwTimeout);
  ChannelSocket channel(socket);
  if (!windowFits(data.size(), index, len)) {
    m_pLogger->Error("Send of {1} bytes from {0} lies outside the data.", index, len);
    return false;
  }
  // EncryptMessage overwrites its data buffer with ciphertext, so the caller's const data has to
  // be copied first.
  m_sendCopy.assign(data.begin() + index, data.begin() + index + len);
  const SecPkgContext_StreamSizes& sizes = m_pData->streamSizes;
  std::array<SecBuffer, 4> buffers{{
      {sizes.cbHeader, SECBUFFER_STREAM_HEADER, m_pData->header},
      {static_cast<std::uint32_t>(len), SECBUFFER_DATA, m_sendCopy.data()},
      {sizes.cbTrailer, SECBUFFER_STREAM_TRAILER, m_pData->trailer},
      {0, SECBUFFER_EMPTY, nullptr},
  }};
  SecBufferDesc message{SECBUFFER_VERSION, 4, buffers.data()};
  DebugSecHandle(m_pData->hContext, "Encrypting");
  // The call may lower cbBuffer, notably of the trailer, to the size really used. The pieces to
  // send are therefore built from the buffers after it, not from the stream sizes.
  const SECURITY_STATUS status = pFuncs->EncryptMessage(&m_pData->hContext, 0, &message, 0);
  if (status != SEC_E_OK) {
    m_pLogger->Error("Can't encrypt message. Status = {0}.", status);
    return false;
  }
  // Header, data and trailer leave in one call where the socket takes them,
  // so the record does not wait on small segments.
  std::array<iovec, 3> pieces{{{buffers[0].pvBuffer, buffers[0].cbBuffer},
                               {buffers[1].pvBuffer, buffers[1].cbBuffer},
                               {buffers[2].pvBuffer, buffers[2].cbBuffer}}};
  const auto sent = channel.sendAll(pieces, deadline);
  if (sent == ChannelSocket::SendResult::TimedOut) {
    m_pLogger->Error("Timed out trying to send data on socket {0} . WSAGetLastError() = {1}.",
                     channel.handle(), channel.lastError());
    return false;
  }
  if (sent == ChannelSocket::SendResult::Failed) {
    m_pLogger->Error("Unable to send data on socket {0}. WSAGetLastError() = {1}.",
                     channel.handle(), channel.lastError());
    return false;
  }
  if (m_pLogger->IsDebugEnabled()) {
    const long total =
        static_cast<long>(buffers[0].cbBuffer) + buffers[1].cbBuffer + buffers[2].cbBuffer;
    m_pLogger->Debug("Send {0} bytes of data socket {1}.", total, channel.handle());
  }
  return true;
}

// Tries the cheapest source first: held-back plaintext, then records already in ioBuffer, then one
// socket read. m_receivedLen is 0 or more on success and -1 on a bad window or a channel error.
bool SSL_MS::Recv(int socket, SSL_Recv_Buffer& buff, std::uint32_t dwTimeout) {
  buff.m_receivedLen = 0;
  if (!windowFits(buff.m_managedBuffer.size(), buff.m_index, buff.m_len)) {
    m_pLogger->Error("Receive window of {1} bytes from {0} lies outside the buffer.", buff.m_index,
                     buff.m_len);
    buff.m_receivedLen = -1;
    return false;
  }
  if (m_pExtraData) {
    handOutHeldBack(buff);
    return true;
  }
  const Deadline deadline(dwTimeout);
  ChannelSocket channel(socket);
  int room = buff.m_len;
  if (m_cbIoBuf > 0) {
    const Decrypted outcome = decryptPending(socket, channel, buff, room, deadline);
    // Falls through to the socket only when the buffered bytes are a partial record and nothing
    // was delivered. Otherwise the caller gets its data now, without a read that might block.
    if (outcome != Decrypted::NeedMore || buff.m_receivedLen > 0 || m_pExtraData) {
      return outcome != Decrypted::Failed;
    }
  }
  // New bytes go behind the partial record, so that decryptPending sees one contiguous stream.
  const long got = channel.receive(m_pData->ioBuffer + m_cbIoBuf, kIoBufferSize - m_cbIoBuf);
  if (m_pLogger->IsDebugEnabled()) {
    m_pLogger->Debug("Received {0} bytes on socket {1}.", got, channel.handle());
  }
  if (got <= 0) {
    m_pLogger->Error("Unable to read data on socket {0}. WSAGetLastError() = {1}.",
                     channel.handle(), got < 0 ? channel.lastError() : 0);
    // Zero means that the peer ended the stream and a negative value that the read failed; both
    // return false.
    buff.m_receivedLen = static_cast<int>(got);
    return false;
  }
  m_cbIoBuf += static_cast<int>(got);
  return decryptPending(socket, channel, buff, room, deadline) != Decrypted::Failed;
}

// Copies what fits and moves the rest to the front. With 150 bytes held and a window of 100, this
// call gives 100 and keeps 50; the next gives 50 and frees the buffer, which turns IsDataWaiting
// false.
void SSL_MS::handOutHeldBack(SSL_Recv_Buffer& buff) {
  SSL_BUF& held = *m_pExtraData;
  const auto n = std::min<std::uint32_t>(static_cast<std::uint32_t>(buff.m_len), held.length);
  std::memcpy(buff.m_managedBuffer.data() + buff.m_index, held.data, n);
  if (n < held.length) {
    std::memmove(held.data, held.data + n, held.length - n);
    held.length -= n;
  } else {
    m_pExtraData.reset();
  }
  buff.m_receivedLen = static_cast<int>(n);
}

// Decrypts record after record from the front of ioBuffer until it is empty, holds only a partial
// record, or the connection ends. Plaintext goes through deliver, and room carries the free space
// of the window from one record to the next.
SSL_MS::Decrypted SSL_MS::decryptPending(int socket, ChannelSocket& channel, SSL_Recv_Buffer& buff,
                                         int& room, const Deadline& deadline) {
  const bool debug = m_pLogger->IsDebugEnabled();
  while (m_cbIoBuf > 0) {
    // Stop while held-back bytes could not take another whole record.
    if (m_pExtraData && m_pExtraData->length + kMaxPlainRecord > kIoBufferSize) {
      // The remaining records stay encrypted in ioBuffer until later Recv calls have drained the
      // held-back bytes. This also bounds the unchecked append in deliver.
      return Decrypted::Done;
    }
    std::array<SecBuffer, 4> buffers{
        {{static_cast<std::uint32_t>(m_cbIoBuf), SECBUFFER_DATA, m_pData->ioBuffer}, {}, {}, {}}};
    SecBufferDesc message{SECBUFFER_VERSION, 4, buffers.data()};
    DebugSecHandle(m_pData->hContext, "Decrypting");
    const SECURITY_STATUS status = pFuncs->DecryptMessage(&m_pData->hContext, &message, 0, nullptr);
    if (status == SEC_E_INCOMPLETE_MESSAGE) return Decrypted::NeedMore;
    // Setting the top bit lets one comparison match both the informational and the error form of
    // the code, 0x00090317 and 0x80090317.
    if ((static_cast<std::uint32_t>(status) | 0x80000000u) ==
        static_cast<std::uint32_t>(SEC_E_CONTEXT_EXPIRED)) {
      m_pLogger->Debug("SEC_E_CONTEXT_EXPIRED received - server closed connection for socket {0}.",
                       channel.handle());
      // No close-notify is sent in reply. Bytes delivered earlier in this call still count, so
      // Recv returns true with them.
      Close(socket, false);
      return Decrypted::Done;
    }
    if (status != SEC_E_OK && status != SEC_I_RENEGOTIATE) {
      m_pLogger->Error("Secure channel error {0} for socket {1}.", status, channel.handle());
      buff.m_receivedLen = -1;
      return Decrypted::Failed;
    }
    // The search starts at 1 because buffers[0] was passed in as SECBUFFER_DATA; if the provider
    // left that type in place, the raw input would be taken for plaintext.
    const auto first = [&](std::uint32_t type) -> SecBuffer* {
      for (std::size_t i = 1; i < buffers.size(); ++i) {
        if (buffers[i].BufferType == type) return &buffers[i];
      }
      return nullptr;
    };
    // Decryption happens in place, so the plaintext lies inside ioBuffer. It must be delivered
    // before the memmove below overwrites it.
    if (SecBuffer* data = first(SECBUFFER_DATA)) {
      if (debug) m_pLogger->Debug("Decrypted {0} bytes", static_cast<long>(data->cbBuffer));
      deliver(buff, static_cast<const std::uint8_t*>(data->pvBuffer),
              static_cast<int>(data->cbBuffer), room);
    }
    if (SecBuffer* extra = first(SECBUFFER_EXTRA)) {
      if (debug)
        m_pLogger->Debug("Extra (incomplete) {0} bytes", static_cast<long>(extra->cbBuffer));
      std::memmove(m_pData->ioBuffer, extra->pvBuffer, extra->cbBuffer);
      m_cbIoBuf = static_cast<int>(extra->cbBuffer);
    } else {
      if (debug) {
        m_pLogger->Debug("Secure channel does not transferred any data on socket {0}.",
                         channel.handle());
      }
      m_cbIoBuf = 0;
    }
    if (status == SEC_I_RENEGOTIATE) {
      m_pLogger->Debug("Server requested protocol re-negotiation on socket {0}", channel.handle());
      // The server's handshake records may be here already.
      const std::vector<std::uint8_t> pending(m_pData->ioBuffer, m_pData->ioBuffer + m_cbIoBuf);
      std::vector<std::uint8_t> extra;
      // No initial read, since our side opens this handshake. Renegotiate takes over the buffered
      // bytes, and what it leaves unused replaces the content of ioBuffer.
      const SECURITY_STATUS renegotiated = Renegotiate(channel, false, pending, extra, deadline);
      if (renegotiated != SEC_E_OK && renegotiated != SEC_I_RENEGOTIATE) {
        m_pLogger->Error("Renegotiationg error: {0}", renegotiated);
        buff.m_receivedLen = -1;
        return Decrypted::Failed;
      }
      // With SEC_I_RENEGOTIATE the handshake is not over: the data records at
      // the front are decrypted next, and then it goes on.
      std::copy(extra.begin(), extra.end(), m_pData->ioBuffer);
      m_cbIoBuf = static_cast<int>(extra.size());
    }
  }
  return Decrypted::Done;
}

// Fills the window first and holds back the overflow. With room 100 and a record of 250 bytes, 100
// go to the caller and 150 are held. room is then 0, so later records are appended behind those
// bytes and the order is kept.
void SSL_MS::deliver(SSL_Recv_Buffer& buff, const std::uint8_t* data, int size, int& room) {
  std::uint8_t* window = buff.m_managedBuffer.data() + buff.m_index;
  if (size <= room) {
    std::memcpy(window + buff.m_receivedLen, data, static_cast<std::size_t>(size));
    buff.m_receivedLen += size;
    room -= size;
    return;
  }
  if (!m_pExtraData) m_pExtraData = std::make_unique<SSL_BUF>();
  const int taken = std::max(room, 0);
  if (taken > 0) std::memcpy(window + buff.m_receivedLen, data, static_cast<std::size_t>(taken));
  buff.m_receivedLen += taken;
  room = 0;
  const auto rest = static_cast<std::uint32_t>(size - taken);
  std::memcpy(m_pExtraData->data + m_pExtraData->length, data + taken, rest);
  m_pExtraData->length += rest;
}

// The flag is cleared first, so a second call returns false even when the close-notify could not
// be sent.
bool SSL_MS::Close(int socket, bool bCloseFlag) {
  if (!m_bClosePossible) return false;
  m_bClosePossible = false;
  ChannelSocket channel(socket);
  // When this returns false, sendCloseNotify has already deleted the context.
  if (bCloseFlag && m_pData->hContext.dwLower != 0 && !sendCloseNotify(channel)) return false;
  DebugSecHandle(m_pData->hContext, "Deleting Security Context in SSL::Close()");
  deleteContext();
  m_cbIoBuf = 0;
  return true;
}

// Tells the provider to shut down, then asks it for the closing token and sends that. False means
// only that the token could not be sent; a provider failure or an empty token gives true, and
// Close goes on to delete the context.
bool SSL_MS::sendCloseNotify(ChannelSocket& channel) {
  std::uint32_t type = SCHANNEL_SHUTDOWN;
  SecBuffer control{sizeof type, SECBUFFER_TOKEN, &type};
  SecBufferDesc controlDesc{SECBUFFER_VERSION, 1, &control};
  SECURITY_STATUS status = pFuncs->ApplyControlToken(&m_pData->hContext, &controlDesc);
  OutputToken token;
  if (!failed(status)) {
    std::uint32_t attributes = 0;
    status = pFuncs->InitializeSecurityContextA(
        &m_pData->hCreds, &m_pData->hContext, nullptr, m_dwSSPIFlags, 0, SECURITY_NATIVE_DREP,
        nullptr, 0, nullptr, token.desc(), &attributes, &m_pData->tsExpiry);
  }
  if (failed(status)) {
    m_pLogger->Error("Can't close secure channel. Status = " + std::to_string(status));
    return true;  // the context is still deleted
  }
  if (token.empty()) return true;
  const auto sent = channel.sendAll(token.data(), token.size(), Deadline(kCloseTimeoutMs));
  if (sent == ChannelSocket::SendResult::Sent) {
    m_pLogger->Debug("Send {0} bytes of raw data.", static_cast<long>(token.size()));
    return true;
  }
  if (sent == ChannelSocket::SendResult::TimedOut) {
    m_pLogger->Error("Timed out trying to send data");
  } else {
    m_pLogger->Error("Unable to send data. Last error = {0}", channel.lastError());
  }
  token.release();
  deleteContext();
  return false;
}

}  // namespace sealwire
