#pragma once

#include <cstdint>

#include "searchutil/base/String.h"
#include "searchutil/cluster/IndexRecordID.h"

namespace BRSearchUtil {

// The record of one search server node of a cluster: its name, IPv4 address,
// port and partition, and what the node last reported about itself in its
// heartbeat (state, durability, transaction ids, coordinator flags and the
// time of the report).
//
// A plain value, copied freely; it has no lock, so a record shared between
// threads needs its owner's lock. Nothing fails. updateHeartbeat tells the
// installed NodeStateObserver about a change of state before storing it; the
// setters only store.
class BRNode {
 public:
  // Ordered: a minimum state compares the numbers. Values outside the table
  // (-1 for an unknown text) read as "bogus".
  enum NodeState : std::int32_t {
    NS_OFFLINE = 0,
    NS_STANDBY = 1,
    NS_RECOVER = 2,
    NS_READONLY = 3,
    NS_STALL = 4,
    NS_RUN = 5,
  };

  static constexpr unsigned MAX_NODENAME_LEN = 256;
  static constexpr unsigned MAX_MACHINENAME_LEN = 256;

  // Empty name, every number 0, durability -1 (unknown), default ids.
  BRNode() = default;
  // State NS_OFFLINE, durability -1, default ids, time 0, flags false.
  BRNode(const String& name, std::uint32_t address, std::uint16_t port, std::uint8_t partitionID);
  BRNode(const BRNode&) = default;
  BRNode& operator=(const BRNode&) = default;
  virtual ~BRNode() = default;

  virtual String getComponentName() const { return "BRNode"; }

  const String& getName() const { return name; }
  // Host byte order.
  std::uint32_t getAddress() const { return address; }
  std::uint16_t getPort() const { return port; }
  std::uint8_t getPartitionID() const { return partitionID; }
  NodeState getHeartbeatState() const { return heartbeatState; }
  // 0 durable, 1 nondurable, -1 unknown.
  int getDurability() const { return durability; }
  IndexRecordID getHeartbeatLexiconTID() const { return heartbeatLexiconTID; }
  IndexRecordID getHeartbeatDocsetTID() const { return heartbeatDocsetTID; }
  std::uint32_t getLastHeartbeatTime() const { return lastHeartbeatTime; }

  // Fills each out-parameter that is not null.
  void getAddressInfo(String* nameOut, std::uint32_t* addressOut, std::uint16_t* portOut,
                      std::uint8_t* partitionOut) const;
  // The first three out-parameters may be null; the two flags are required.
  // Answers the time of the last report.
  std::uint32_t getHeartbeatInfo(NodeState* stateOut, IndexRecordID* lexiconOut,
                                 IndexRecordID* docsetOut, bool* createCoordinatorOut,
                                 bool* restoreCoordinatorOut) const;

  void setAddress(const String& newName, std::uint32_t newAddress, std::uint16_t newPort,
                  std::uint8_t newPartitionID);
  void setHeartbeatState(NodeState state) { heartbeatState = state; }
  void setDurability(int value) { durability = value; }
  void setHeartbeatLexiconTID(const IndexRecordID& id) { heartbeatLexiconTID = id; }
  void setHeartbeatDocsetTID(const IndexRecordID& id) { heartbeatDocsetTID = id; }
  bool setIsCreateCoordinator(bool value);
  bool setIsRestoreCoordinator(bool value);

  // Address, port, partition, state, time and name length all zero.
  bool isEmpty() const;

  // By name, byte for byte.
  bool operator==(const BRNode& other) const { return name == other.name; }
  bool operator<(const BRNode& other) const { return name < other.name; }
  static bool lessByPartition(const BRNode& a, const BRNode& b);

  // Takes a heartbeat. A new state is told to the NodeStateObserver first and
  // then stored; new transaction ids are copied; flags and time are always
  // stored. Answers whether state or ids changed. Any thread.
  bool updateHeartbeat(NodeState state, const IndexRecordID& lexiconTID,
                       const IndexRecordID& docsetTID, std::uint32_t time, bool createCoordinator,
                       bool restoreCoordinator);

  // "offline" ... "run", "bogus" for any other value.
  static String nodeStateAsString(NodeState state);
  // Exact, case-sensitive; -1 for an unknown text.
  static int nodeStateFromString(const String& text);
  // "durable", "nondurable", "unknown" for any other value.
  static String durabilityAsString(int value);
  // "durable" 0, "nondurable" 1, anything else -1.
  static int durabilityFromString(const String& text);

 private:
  String name;
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  std::uint8_t partitionID = 0;
  NodeState heartbeatState = NS_OFFLINE;
  std::int32_t durability = -1;
  IndexRecordID heartbeatLexiconTID;
  IndexRecordID heartbeatDocsetTID;
  std::uint32_t lastHeartbeatTime = 0;
  bool isCreateCoordinator = false;
  bool isRestoreCoordinator = false;
};

}  // namespace BRSearchUtil
