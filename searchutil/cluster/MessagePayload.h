#pragma once

#include <cstdint>

#include "searchutil/base/String.h"
#include "searchutil/cluster/IndexRecordID.h"

namespace BRSearchUtil {

// Writers and readers of the values carried in a node message's payload.
// Numbers are in the host's byte order; a string is its 32-bit length and its
// bytes. A reader answers false, leaving its output untouched, when the value
// does not fit in the bytes left from position; it advances position past
// what it read.
void writeUint32(String& out, uint32_t value);
void writeUint8(String& out, uint8_t value);
void writeString(String& out, const String& value);
void writeRecordID(String& out, const IndexRecordID& value);

bool readUint32(const String& in, unsigned& position, uint32_t& value);
bool readUint8(const String& in, unsigned& position, uint8_t& value);
bool readString(const String& in, unsigned& position, String& value);
bool readRecordID(const String& in, unsigned& position, IndexRecordID& value);

// What a node tells the others about itself every heartbeat interval.
struct HeartbeatInfo {
  String name;
  uint32_t state = 0;
  IndexRecordID lexiconTID;
  IndexRecordID docsetTID;
  bool isCreateCoordinator = false;
  bool isRestoreCoordinator = false;

  void writeTo(String& out) const;
  // False when the payload does not hold a whole heartbeat.
  bool readFrom(const String& in);
};

}  // namespace BRSearchUtil
