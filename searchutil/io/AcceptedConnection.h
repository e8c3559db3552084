#pragma once

#include "searchutil/base/String.h"
#include "searchutil/base/Timer.h"
#include "searchutil/io/SocketStream.h"
#include "searchutil/io/SocketUtil.h"

namespace BRSearchUtil {

// One connection taken from a listening socket: its stream, a timer started
// when it was accepted, the peer's dotted address, and a note for the
// accepting side's own use (empty at first). The stream does not close the
// socket on destruction; its owner calls stream.close().
class AcceptedConnection {
 public:
  AcceptedConnection(SocketUtil::Socket socket, const String& peer)
      : stream(socket), timer(5, false), peerAddress(peer) {
    timer.mark();
  }
  AcceptedConnection(const AcceptedConnection&) = delete;
  AcceptedConnection& operator=(const AcceptedConnection&) = delete;

  SocketStream stream;
  Timer timer;
  String peerAddress;
  String note;
};

}  // namespace BRSearchUtil
