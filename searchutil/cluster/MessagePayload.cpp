#include "searchutil/cluster/MessagePayload.h"

#include <cstring>

namespace BRSearchUtil {

namespace {
bool fits(const String& in, unsigned position, unsigned count) {
  return position <= in.getLength() && count <= in.getLength() - position;
}
}  // namespace

void writeUint32(String& out, uint32_t value) { out.append(&value, sizeof value); }

void writeUint8(String& out, uint8_t value) { out.append(&value, 1); }

void writeString(String& out, const String& value) {
  writeUint32(out, value.getLength());
  out.append(static_cast<const char*>(value), value.getLength());
}

void writeRecordID(String& out, const IndexRecordID& value) { value.serialize(out); }

bool readUint32(const String& in, unsigned& position, uint32_t& value) {
  if (!fits(in, position, sizeof value)) return false;
  std::memcpy(&value, static_cast<const char*>(in) + position, sizeof value);
  position += sizeof value;
  return true;
}

bool readUint8(const String& in, unsigned& position, uint8_t& value) {
  if (!fits(in, position, 1)) return false;
  value = static_cast<uint8_t>(in[position]);
  position += 1;
  return true;
}

bool readString(const String& in, unsigned& position, String& value) {
  uint32_t length = 0;
  if (!readUint32(in, position, length)) return false;
  if (!fits(in, position, length)) return false;
  value.assign(static_cast<const char*>(in) + position, length);
  position += length;
  return true;
}

bool readRecordID(const String& in, unsigned& position, IndexRecordID& value) {
  IndexRecordID read;
  if (!read.deserialize(in, position)) return false;
  value = read;
  return true;
}

void HeartbeatInfo::writeTo(String& out) const {
  writeString(out, name);
  writeUint32(out, state);
  writeRecordID(out, lexiconTID);
  writeRecordID(out, docsetTID);
  writeUint8(out, isCreateCoordinator ? 1 : 0);
  writeUint8(out, isRestoreCoordinator ? 1 : 0);
}

bool HeartbeatInfo::readFrom(const String& in) {
  unsigned position = 0;
  uint8_t create = 0;
  uint8_t restore = 0;
  HeartbeatInfo read;
  if (!readString(in, position, read.name) || !readUint32(in, position, read.state) ||
      !readRecordID(in, position, read.lexiconTID) || !readRecordID(in, position, read.docsetTID) ||
      !readUint8(in, position, create) || !readUint8(in, position, restore)) {
    return false;
  }
  read.isCreateCoordinator = create != 0;
  read.isRestoreCoordinator = restore != 0;
  *this = read;
  return true;
}

}  // namespace BRSearchUtil
