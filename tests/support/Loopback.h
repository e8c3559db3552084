#pragma once

namespace testsupport {

// TCP sockets on 127.0.0.1, all close-on-exec; each answers -1 on failure,
// with errno set.

// Listens on a port that the system picks; the port goes to `port`.
int listenOnLoopback(int& port, int backlog = 16);
// Binds a free port without listening: while the socket is held, the port
// is taken and connections to it are refused.
int bindLoopback(int& port);
// Connected to 127.0.0.1:port.
int connectToLoopback(int port);

}  // namespace testsupport
