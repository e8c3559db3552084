#pragma once

#include "capi/core/response/CQXDocsetTIDCache.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/KitSuite.h"
#include "tests/support/LocalNode.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// A suite whose tests run the client against a real node: `node` serves a
// data folder of its own with a fresh secret, which the client uses too, and
// every test starts with an empty transaction-id cache. The node is not
// started here. Header only, for the test programs that are given the node
// program's path as SEARCH_NODE_PROGRAM.
class NodeSuite : public KitSuite {
 protected:
  void SetUp() override {
    BRSearchUtil::HandshakeSettings::setAcknowledgementWord(secret.word.c_str());
    BRSearchUtil::HandshakeSettings::setRequestKey(secret.key.c_str());
    CQXDocsetTIDCache::instance().clear();
  }
  void TearDown() override {
    BRSearchUtil::HandshakeSettings::clearOverrides();
    CQXDocsetTIDCache::instance().clear();
  }

  TempDir data;
  NodeSecret secret = NodeSecret::random();
  LocalNode node{SEARCH_NODE_PROGRAM, data.path(), secret};
};

}  // namespace testsupport
