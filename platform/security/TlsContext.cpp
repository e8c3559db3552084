#include "platform/security/TlsContext.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstring>

#include "platform/security/ContextBuffer.h"
#include "platform/security/TlsStatus.h"

namespace platform::security {

namespace {

constexpr std::size_t kRecordHeader = 5;
constexpr std::uint8_t kApplicationData = 23;
constexpr std::size_t kMaxRecordBody = 16384 + 2048;
constexpr std::size_t kIncomplete = 0;
constexpr std::size_t kMalformed = static_cast<std::size_t>(-1);

// The size of the whole record at the start of `data`, kIncomplete when more
// bytes are needed, kMalformed when the header announces an impossible size.
std::size_t recordSize(const std::uint8_t* data, std::size_t size) {
  if (size < kRecordHeader) return kIncomplete;
  const std::size_t body = (std::size_t{data[3]} << 8) | data[4];
  if (body == 0 || body > kMaxRecordBody) return kMalformed;
  return kRecordHeader + body <= size ? kRecordHeader + body : kIncomplete;
}

bool isIpAddress(const char* text) {
  unsigned char address[16];
  return inet_pton(AF_INET, text, address) == 1 || inet_pton(AF_INET6, text, address) == 1;
}

SecBuffer* findBuffer(SecBufferDesc& message, std::uint32_t type) {
  for (std::uint32_t i = 0; i < message.cBuffers; ++i) {
    if (message.pBuffers[i].BufferType == type) return &message.pBuffers[i];
  }
  return nullptr;
}

void setBuffer(SecBuffer& buffer, std::uint32_t type, std::uint8_t* data, std::size_t size) {
  buffer.BufferType = type;
  buffer.pvBuffer = data;
  buffer.cbBuffer = static_cast<std::uint32_t>(size);
}

}  // namespace

TlsContext::TlsContext(SSL* ssl)
    : ssl_(ssl), in_(BIO_new(BIO_s_mem())), out_(BIO_new(BIO_s_mem())) {
  BIO_set_mem_eof_return(in_, -1);
  BIO_set_mem_eof_return(out_, -1);
  SSL_set_bio(ssl_, in_, out_);
  SSL_set_connect_state(ssl_);
}

TlsContext::~TlsContext() { SSL_free(ssl_); }

SECURITY_STATUS TlsContext::start(const TlsCredentials& credentials, const char* target,
                                  std::unique_ptr<TlsContext>& out, SecBuffer& token) {
  SSL* ssl = SSL_new(credentials.sslContext());
  if (ssl == nullptr) return SEC_E_INTERNAL_ERROR;
  std::unique_ptr<TlsContext> context(new TlsContext(ssl));
  SECURITY_STATUS status = context->setTarget(credentials, target);
  std::size_t extra = 0;
  std::uint32_t attributes = 0;
  if (status == SEC_E_OK) status = context->step(nullptr, 0, extra, token, attributes);
  if (status == SEC_I_CONTINUE_NEEDED) out = std::move(context);
  return status;
}

SECURITY_STATUS TlsContext::setTarget(const TlsCredentials& credentials, const char* target) {
  const bool named = target != nullptr && *target != '\0';
  if (credentials.checksName() && !named) return SEC_E_WRONG_PRINCIPAL;
  if (!named) return SEC_E_OK;
  const bool ip = isIpAddress(target);
  if (!ip) SSL_set_tlsext_host_name(ssl_, target);
  if (!credentials.checksName()) return SEC_E_OK;
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl_);
  // A wildcard stands for a whole label: "f*.example.test" names no server.
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  const int ok = ip ? X509_VERIFY_PARAM_set1_ip_asc(param, target)
                    : X509_VERIFY_PARAM_set1_host(param, target, 0);
  return ok == 1 ? SEC_E_OK : SEC_E_WRONG_PRINCIPAL;
}

std::size_t TlsContext::pendingOutput() const { return BIO_ctrl_pending(out_); }

SECURITY_STATUS TlsContext::drain(SecBuffer& token) {
  setBuffer(token, SECBUFFER_TOKEN, nullptr, 0);
  const std::size_t size = pendingOutput();
  if (size == 0) return SEC_E_OK;
  auto* data = static_cast<std::uint8_t*>(allocateContextBuffer(size));
  if (data == nullptr) return SEC_E_INTERNAL_ERROR;
  BIO_read(out_, data, static_cast<int>(size));
  setBuffer(token, SECBUFFER_TOKEN, data, size);
  return SEC_E_OK;
}

SECURITY_STATUS TlsContext::step(const std::uint8_t* input, std::size_t size, std::size_t& extra,
                                 SecBuffer& token, std::uint32_t& attributes) {
  extra = 0;
  ERR_clear_error();
  if (!SSL_in_init(ssl_)) {
    if (shutdownRequested_) SSL_shutdown(ssl_);
    extra = shutdownRequested_ ? 0 : size;
    return drain(token);
  }
  std::size_t offset = 0;
  for (;;) {
    const int result = SSL_do_handshake(ssl_);
    if (result == 1) {
      extra = size - offset;
      return drain(token);
    }
    const int error = SSL_get_error(ssl_, result);
    const std::size_t record =
        error == SSL_ERROR_WANT_READ ? recordSize(input + offset, size - offset) : kMalformed;
    if (record == kIncomplete) break;
    if (record == kMalformed) {
      const SECURITY_STATUS status = error == SSL_ERROR_WANT_READ
                                         ? SEC_E_ILLEGAL_MESSAGE
                                         : handshakeFailureStatus(ssl_, error);
      drain(token);
      if (token.cbBuffer > 0) attributes |= ISC_RET_EXTENDED_ERROR;
      return status;
    }
    // Data that the server sent before its new handshake is for decrypt.
    if (SSL_renegotiate_pending(ssl_) && input[offset] == kApplicationData) {
      extra = size - offset;
      const SECURITY_STATUS status = drain(token);
      return status == SEC_E_OK ? SEC_I_RENEGOTIATE : status;
    }
    BIO_write(in_, input + offset, static_cast<int>(record));
    offset += record;
  }
  extra = size - offset;
  const SECURITY_STATUS status = drain(token);
  if (status != SEC_E_OK) return status;
  // Nothing consumed and nothing to send: the caller must add bytes first.
  if (offset == 0 && size > 0 && token.cbBuffer == 0) return SEC_E_INCOMPLETE_MESSAGE;
  return SEC_I_CONTINUE_NEEDED;
}

SECURITY_STATUS TlsContext::encrypt(SecBufferDesc& message) {
  SecBuffer* header = findBuffer(message, SECBUFFER_STREAM_HEADER);
  SecBuffer* data = findBuffer(message, SECBUFFER_DATA);
  SecBuffer* trailer = findBuffer(message, SECBUFFER_STREAM_TRAILER);
  if (header == nullptr || data == nullptr || trailer == nullptr) return SEC_E_INVALID_TOKEN;
  if (data->cbBuffer > kMaximumMessage) return SEC_E_BUFFER_TOO_SMALL;
  const std::size_t length = data->cbBuffer;
  ERR_clear_error();
  if (length > 0 &&
      SSL_write(ssl_, data->pvBuffer, static_cast<int>(length)) != static_cast<int>(length)) {
    ERR_clear_error();
    return SEC_E_CONTEXT_EXPIRED;
  }
  // The record goes out as header, data and trailer back to back, so any cut
  // that keeps each part within its buffer is a faithful one.
  const std::size_t total = pendingOutput();
  if (total < length || total > header->cbBuffer + length + trailer->cbBuffer) {
    BIO_reset(out_);
    return SEC_E_BUFFER_TOO_SMALL;
  }
  const std::size_t headerSize = std::min<std::size_t>(header->cbBuffer, total - length);
  BIO_read(out_, header->pvBuffer, static_cast<int>(headerSize));
  if (length > 0) BIO_read(out_, data->pvBuffer, static_cast<int>(length));
  const std::size_t trailerSize = total - headerSize - length;
  if (trailerSize > 0) BIO_read(out_, trailer->pvBuffer, static_cast<int>(trailerSize));
  header->cbBuffer = static_cast<std::uint32_t>(headerSize);
  trailer->cbBuffer = static_cast<std::uint32_t>(trailerSize);
  return SEC_E_OK;
}

SECURITY_STATUS TlsContext::decrypt(SecBufferDesc& message) {
  if (message.cBuffers < 4 || message.pBuffers[0].BufferType != SECBUFFER_DATA) {
    return SEC_E_INVALID_TOKEN;
  }
  SecBuffer* buffers = message.pBuffers;
  auto* bytes = static_cast<std::uint8_t*>(buffers[0].pvBuffer);
  const std::size_t size = buffers[0].cbBuffer;
  const std::size_t record = recordSize(bytes, size);
  if (record == kIncomplete) return SEC_E_INCOMPLETE_MESSAGE;
  if (record == kMalformed) return SEC_E_ILLEGAL_MESSAGE;
  ERR_clear_error();
  BIO_write(in_, bytes, static_cast<int>(record));
  // The plain text is never longer than the record's body, so it can take
  // the body's place.
  const int got = SSL_read(ssl_, bytes + kRecordHeader, static_cast<int>(record - kRecordHeader));
  const std::size_t plain = got > 0 ? static_cast<std::size_t>(got) : 0;
  setBuffer(buffers[0], SECBUFFER_STREAM_HEADER, bytes, kRecordHeader);
  setBuffer(buffers[1], plain > 0 ? SECBUFFER_DATA : SECBUFFER_EMPTY, bytes + kRecordHeader, plain);
  setBuffer(buffers[2], SECBUFFER_STREAM_TRAILER, bytes + kRecordHeader + plain,
            record - kRecordHeader - plain);
  if (size > record) {
    setBuffer(buffers[3], SECBUFFER_EXTRA, bytes + record, size - record);
  } else {
    setBuffer(buffers[3], SECBUFFER_EMPTY, nullptr, 0);
  }
  if (got > 0) return handshakeWaiting() ? SEC_I_RENEGOTIATE : SEC_E_OK;
  const int error = SSL_get_error(ssl_, got);
  if (error != SSL_ERROR_WANT_READ) return readFailureStatus(error);
  return handshakeWaiting() ? SEC_I_RENEGOTIATE : SEC_E_OK;
}

// Something to answer, or a new handshake begun and not finished.
bool TlsContext::handshakeWaiting() const { return pendingOutput() > 0 || SSL_in_init(ssl_); }

SecPkgContext_StreamSizes TlsContext::streamSizes() const {
  return {kHeaderSize, kTrailerSize, kMaximumMessage, 4, 16};
}

}  // namespace platform::security
