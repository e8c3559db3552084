#include "searchutil/cluster/BRNode.h"

#include <cstring>

#include "searchutil/cluster/NodeStateObserver.h"

namespace BRSearchUtil {

namespace {

// Indexed by NodeState.
constexpr const char* kStateTexts[] = {"offline", "standby", "recover", "readonly", "stall", "run"};
constexpr int kStateCount = sizeof kStateTexts / sizeof kStateTexts[0];

// Indexed by durability.
constexpr const char* kDurabilityTexts[] = {"durable", "nondurable"};
constexpr int kDurabilityCount = sizeof kDurabilityTexts / sizeof kDurabilityTexts[0];

// The index of text in table, or -1.
int indexOf(const char* const* table, int count, const String& text) {
  for (int i = 0; i < count; ++i) {
    if (text.getLength() == std::strlen(table[i]) && text == table[i]) return i;
  }
  return -1;
}

}  // namespace

BRNode::BRNode(const String& name, std::uint32_t address, std::uint16_t port,
               std::uint8_t partitionID)
    : name(name), address(address), port(port), partitionID(partitionID) {}

void BRNode::getAddressInfo(String* nameOut, std::uint32_t* addressOut, std::uint16_t* portOut,
                            std::uint8_t* partitionOut) const {
  if (nameOut != nullptr) *nameOut = name;
  if (addressOut != nullptr) *addressOut = address;
  if (portOut != nullptr) *portOut = port;
  if (partitionOut != nullptr) *partitionOut = partitionID;
}

std::uint32_t BRNode::getHeartbeatInfo(NodeState* stateOut, IndexRecordID* lexiconOut,
                                       IndexRecordID* docsetOut, bool* createCoordinatorOut,
                                       bool* restoreCoordinatorOut) const {
  if (stateOut != nullptr) *stateOut = heartbeatState;
  if (lexiconOut != nullptr) *lexiconOut = heartbeatLexiconTID;
  if (docsetOut != nullptr) *docsetOut = heartbeatDocsetTID;
  *createCoordinatorOut = isCreateCoordinator;
  *restoreCoordinatorOut = isRestoreCoordinator;
  return lastHeartbeatTime;
}

void BRNode::setAddress(const String& newName, std::uint32_t newAddress, std::uint16_t newPort,
                        std::uint8_t newPartitionID) {
  name = newName;
  address = newAddress;
  port = newPort;
  partitionID = newPartitionID;
}

bool BRNode::setIsCreateCoordinator(bool value) {
  isCreateCoordinator = value;
  return true;
}

bool BRNode::setIsRestoreCoordinator(bool value) {
  isRestoreCoordinator = value;
  return true;
}

bool BRNode::isEmpty() const {
  return address == 0 && port == 0 && partitionID == 0 && heartbeatState == NS_OFFLINE &&
         lastHeartbeatTime == 0 && name.getLength() == 0;
}

bool BRNode::lessByPartition(const BRNode& a, const BRNode& b) {
  return a.partitionID < b.partitionID;
}

bool BRNode::updateHeartbeat(NodeState state, const IndexRecordID& lexiconTID,
                             const IndexRecordID& docsetTID, std::uint32_t time,
                             bool createCoordinator, bool restoreCoordinator) {
  bool changed = false;
  if (state != heartbeatState) {
    if (NodeStateObserver* observer = NodeStateObserver::current()) {
      observer->nodeStateChanged(this, heartbeatState, state);
    }
    heartbeatState = state;
    changed = true;
  }
  if (lexiconTID != heartbeatLexiconTID) {
    heartbeatLexiconTID = lexiconTID;
    changed = true;
  }
  if (docsetTID != heartbeatDocsetTID) {
    heartbeatDocsetTID = docsetTID;
    changed = true;
  }
  isCreateCoordinator = createCoordinator;
  isRestoreCoordinator = restoreCoordinator;
  lastHeartbeatTime = time;
  return changed;
}

String BRNode::nodeStateAsString(NodeState state) {
  return state >= 0 && state < kStateCount ? kStateTexts[state] : "bogus";
}

int BRNode::nodeStateFromString(const String& text) {
  return indexOf(kStateTexts, kStateCount, text);
}

String BRNode::durabilityAsString(int value) {
  return value >= 0 && value < kDurabilityCount ? kDurabilityTexts[value] : "unknown";
}

int BRNode::durabilityFromString(const String& text) {
  return indexOf(kDurabilityTexts, kDurabilityCount, text);
}

}  // namespace BRSearchUtil
