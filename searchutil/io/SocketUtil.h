#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <cstdint>
#include <memory>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"

namespace BRSearchUtil {

class AcceptedConnection;

// The library's TCP layer over the system's sockets. Addresses handed in and
// out as numbers are IPv4 addresses in host byte order; ports are in host
// byte order; time-outs are microseconds, and a negative one waits as long
// as a negative CountdownTimer.
//
// Sockets are made close-on-exec. A failure answers its code and overwrites
// errorText, for system failures with "Winsock error code " and the errno of
// the failed call. The functions keep no state and may be called from any
// thread.
namespace SocketUtil {

using Socket = int;
constexpr Socket INVALID_SOCKET = -1;

// The socket layer needs no start-up here; always OK.
ErrorCode startup(String& errorText);
void cleanup();

// Sets text to "Winsock error code " and errno, and answers errno.
int socketErrorText(String& text);

// An IPv4 address: the wildcard with anyAddress, 127.0.0.1 for a null host,
// else the first address the host name resolves to. 1 (with the error text of
// the lookup) when it does not resolve, else 0.
int makeAddress(const char* host, std::uint16_t port, bool anyAddress, sockaddr_in& out,
                String& errorText);
// 0 and the host's address, or 1 when it cannot be resolved.
int resolveHost(const String& host, std::uint32_t& address);

// A blocking TCP socket with SO_REUSEADDR, a 64 KiB send buffer and
// TCP_NODELAY. NO_MORE_FDS ("no available file descriptors") when no
// descriptor is left, else SOCKET_OPEN_FAILED on failure.
ErrorCode createSocket(Socket& out, String& errorText);
// SOCKET_CLOSE_FAILED on failure; the descriptor is released either way.
ErrorCode closeSocket(Socket socket, String& errorText);

// poll on one descriptor for at most the time-out. A signal that interrupts
// the wait does not start it afresh: it goes on with the time that is left,
// so that a host whose signals come more often than the time-out still sees
// it end. Answers poll's count: 0 when the time ran out, -1 with errno when
// the wait failed.
int pollFor(pollfd& watched, float microseconds);

// Waits until the socket is ready for reading and/or writing, for at most
// the time-out: SOCKET_TIMEOUT when nothing happened, SOCKET_EXCEPTION with
// "Low-level socket error code " and the pending error when the socket
// reports one, SOCKET_SELECT_FAILED for an invalid socket or a failed wait.
ErrorCode select(Socket socket, float microseconds, bool forRead, bool forWrite, String& errorText);

// Connects within the time-out; on any failure the socket is closed, out is
// INVALID_SOCKET and the result SOCKET_CONNECT_FAILED with the socket error
// text, a refusal's included (ERROR when the host does not resolve). The connected socket is left
// blocking, or non-blocking when asked, for a caller that would switch it back at once.
enum class SocketMode { BLOCKING, NON_BLOCKING };
ErrorCode connectWithTimeout(const String& host, std::uint16_t port, float microseconds,
                             Socket& out, String& errorText,
                             SocketMode mode = SocketMode::BLOCKING);
ErrorCode connectToAddress(std::uint32_t address, std::uint16_t port, float microseconds,
                           Socket& out, String& errorText);
// A blocking connect to 127.0.0.1.
ErrorCode connectLocal(std::uint16_t port, Socket& out, String& errorText);

// Binds the wildcard address (the host is not used) with up to five
// attempts a second apart, then listens with a backlog of 128.
ErrorCode listen(const String& host, std::uint16_t port, Socket& out, String& errorText);
// Waits for one incoming connection and hands it to the caller.
ErrorCode accept(Socket listener, std::unique_ptr<AcceptedConnection>& result);

// 1 when the peer's address cannot be read, else 0 with both ends (the local
// one only when it can be read).
int getAddresses(Socket socket, std::uint32_t& localAddress, std::uint16_t& localPort,
                 std::uint32_t& peerAddress, std::uint16_t& peerPort);

// "a.b.c.d", the most significant byte first.
String convertIPv4ToDottedQuad(std::uint32_t address);
// The dotted text of an address in network byte order.
String addressToString(in_addr address);

}  // namespace SocketUtil
}  // namespace BRSearchUtil
