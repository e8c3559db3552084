// Bytes from another node become a message, read in place or copied out of a
// socket's buffer of small blocks. A message that parses says exactly what
// its header announced and lies within the bytes received; a heartbeat
// payload that reads writes back the same.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "searchutil/cluster/BRBlockMgr.h"
#include "searchutil/cluster/BRManagedBuffer.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/MessagePayload.h"

namespace {

using namespace BRSearchUtil;
using fuzzsupport::require;

void checkMessage(const BRMsg& msg, const uint8_t* data, size_t size) {
  if (!msg.isValid()) {
    require(msg.getBuffer() == nullptr, "a broken message holds no bytes");
    return;
  }
  require(msg.getTotalLength() == BRMsg::HEADER_LENGTH + msg.getPayloadLength(),
          "total length is header plus payload");
  require(msg.getTotalLength() <= size, "the message lies within the bytes received");
  require(std::memcmp(msg.getBuffer(), data, msg.getTotalLength()) == 0,
          "the message holds the bytes received");
  String payload;
  require(msg.getPayload(payload) == msg.getPayloadLength() &&
              payload.getLength() == msg.getPayloadLength(),
          "the payload has the announced length");
  require(std::memcmp(static_cast<const char*>(payload), data + BRMsg::HEADER_LENGTH,
                      payload.getLength()) == 0,
          "the payload follows the header");

  HeartbeatInfo info;
  if (!info.readFrom(payload)) return;
  String again;
  info.writeTo(again);
  HeartbeatInfo back;
  require(back.readFrom(again), "a written heartbeat reads");
  require(back.name == info.name && back.state == info.state &&
              back.lexiconTID == info.lexiconTID && back.docsetTID == info.docsetTID &&
              back.isCreateCoordinator == info.isCreateCoordinator &&
              back.isRestoreCoordinator == info.isRestoreCoordinator,
          "a heartbeat reads back as it was written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto length = static_cast<uint32_t>(std::min<size_t>(size, 1u << 16));
  for (bool copy : {false, true}) {
    BRMsg msg(data, length, nullptr, copy);
    checkMessage(msg, data, length);
  }
  // The same bytes as a socket receives them, spread over 16-byte blocks.
  BRBlockMgr pool(16, (length / 16 + 2) * 16);
  BRManagedBuffer received(pool);
  if (received.append(data, length) == length) {
    BRMsg msg(received, nullptr);
    checkMessage(msg, data, length);
  }
  return 0;
}
