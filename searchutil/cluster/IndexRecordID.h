#pragma once

#include <cstdint>

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// The id of one transaction of the search index: the position of an index
// record in the server's queue, as a checkpoint, a queue segment and an offset
// within that segment.
//
// Its text form, "checkpoint_segment_offset", travels in server replies; a
// 16-byte binary form ("irid" and the three parts, little-endian) travels in
// node messages. INVALID_RECORD_ID, all three parts 0xFFFFFFFF, stands for
// "no id" and orders before every valid id. A plain value: copied freely, used
// by one thread at a time. Nothing fails; a text that is not an id gives
// INVALID_RECORD_ID.
class IndexRecordID {
 public:
  static constexpr std::uint32_t FIRST_CHECKPOINT_ID = 0;
  static constexpr std::uint32_t FIRST_SEGMENT = 1;
  static constexpr std::uint32_t FIRST_OFFSET = 256;
  static constexpr std::uint32_t UNINITIALIZED_OFFSET = 0;
  static constexpr std::uint32_t INVALID_VALUE = 0xFFFFFFFF;
  static const IndexRecordID INVALID_RECORD_ID;
  static constexpr unsigned SERIALIZED_SIZE = 16;

  // (FIRST_CHECKPOINT_ID, FIRST_SEGMENT, UNINITIALIZED_OFFSET).
  constexpr IndexRecordID() = default;
  // The first record of a segment: the offset is FIRST_OFFSET.
  constexpr IndexRecordID(std::uint32_t checkpointID, std::uint32_t queueSegmentID) noexcept
      : IndexRecordID(checkpointID, queueSegmentID, FIRST_OFFSET) {}
  constexpr IndexRecordID(std::uint32_t checkpointID, std::uint32_t queueSegmentID,
                          std::uint32_t segmentOffset) noexcept
      : checkpointID(checkpointID), queueSegmentID(queueSegmentID), segmentOffset(segmentOffset) {}
  // Parses the text form. Each of the first three fields must start with a
  // decimal number below 0xFFFFFFFF (what follows its digits is ignored, as
  // is a fourth field); anything else gives INVALID_RECORD_ID.
  explicit IndexRecordID(const String& text);
  constexpr IndexRecordID(const IndexRecordID&) = default;
  IndexRecordID& operator=(const IndexRecordID&) = default;
  virtual ~IndexRecordID();

  void copy(const IndexRecordID& other) { *this = other; }

  std::uint32_t getCheckpointID() const { return checkpointID; }
  std::uint32_t getQueueSegmentID() const { return queueSegmentID; }
  std::uint32_t getSegmentOffset() const { return segmentOffset; }

  bool operator==(const IndexRecordID& other) const;
  bool operator!=(const IndexRecordID& other) const { return !(*this == other); }
  // Parts in order, as unsigned numbers; INVALID_RECORD_ID is less than every
  // valid id and no valid id is less than it.
  bool operator<(const IndexRecordID& other) const;
  bool isValid() const { return *this != INVALID_RECORD_ID; }

  // "checkpoint_segment_offset", or "Invalid" when any part is INVALID_VALUE.
  String toString() const;
  // Appends the 16-byte binary form.
  void serialize(String& out) const;
  // Reads the binary form at position and moves position past it. False when
  // the tag differs or the bytes run out; the parts read so far are kept.
  bool deserialize(const String& in, unsigned& position);

  virtual String getComponentName() const { return "IndexRecordID"; }

 private:
  bool parse(const String& text);

  std::uint32_t checkpointID = FIRST_CHECKPOINT_ID;
  std::uint32_t queueSegmentID = FIRST_SEGMENT;
  std::uint32_t segmentOffset = UNINITIALIZED_OFFSET;
};

inline constinit const IndexRecordID IndexRecordID::INVALID_RECORD_ID{INVALID_VALUE, INVALID_VALUE,
                                                                      INVALID_VALUE};

}  // namespace BRSearchUtil
