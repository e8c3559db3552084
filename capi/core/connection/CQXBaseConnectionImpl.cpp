/*
 * Opens a socket to the current host and port on first use and wraps it in a stream. Whether that
 * stream exists is the whole open or closed state: getStream connects when it is missing, and
 * close drops it. Failover is left to the factory, after which the next getStream dials whatever
 * host and port are then set.
 */
#include "capi/core/connection/CQXBaseConnectionImpl.h"

#include <cstdint>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"

using BRSearchUtil::String;

CQXBaseConnectionImpl::CQXBaseConnectionImpl(const String& host, int port,
                                             IQXConnectionFactory* factory)
    : host(host), port(port), factory(dynamic_cast<IQXConnectionFactoryImpl*>(factory)) {}

// A failed close cannot be reported from here; the descriptor is released
// either way.
CQXBaseConnectionImpl::~CQXBaseConnectionImpl() {
  // Closes the stream directly because close() throws on failure, which must not leave a
  // destructor.
  if (stream) stream->close();
}

void CQXBaseConnectionImpl::close() {
  if (!stream) return;
  BRSearchUtil::ErrorCode result = stream->close();
  // Dropped before the result is checked, so the connection counts as closed and can be opened
  // again even when this call throws.
  stream.reset();
  socket = BRSearchUtil::SocketUtil::INVALID_SOCKET;
  if (result != BRSearchUtil::OK) {
    throw EQXIOException(String("Unable to close connection to search server: ") +
                         BRSearchUtil::errorCodeName(result));
  }
}

void CQXBaseConnectionImpl::connect() {
  if (stream) return;
  String errorText;
  BRSearchUtil::SocketUtil::Socket opened = BRSearchUtil::SocketUtil::INVALID_SOCKET;
  if (BRSearchUtil::SocketUtil::connectWithTimeout(
          host, static_cast<std::uint16_t>(port), timeout, opened, errorText,
          BRSearchUtil::SocketUtil::SocketMode::NON_BLOCKING) != BRSearchUtil::OK) {
    throw EQXConnectException(String("Unable to connect to search server: ") + errorText);
  }
  socket = opened;
  qxTrace(APIGlobals::TRACE_DETAIL,
          [&] { return String("Creating SocketStream to ") + host + ":" + String(port); });
  stream = std::make_unique<BRSearchUtil::SocketStream>(socket);
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return String("Setting socket timeout to ") + String(static_cast<double>(timeout), "%G") +
           "microsecs.";
  });
  // The time-out is read only while connecting; setSoTimeout on an open connection takes effect at
  // the next connect.
  stream->setTimeout(timeout);
}

bool CQXBaseConnectionImpl::failover() { return factory != nullptr && factory->failover(*this); }

BRSearchUtil::StreamInterface* CQXBaseConnectionImpl::getStream() {
  if (!stream) connect();
  return stream.get();
}
