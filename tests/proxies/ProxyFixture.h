#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/host/ISearchConnection.h"
#include "platform/host/XPException.h"
#include "proxies/PQXSingleHostConFactory.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/ScriptedNode.h"

// What the request proxy tests share: a known handshake, connections to a
// scripted node, and checks of the exception type and text of a call.
namespace proxytest {

namespace search = com::brindle::basalt::impl::search;
namespace bedrock = com::brindle::bedrock::util;
using Connection = std::shared_ptr<com::brindle::basalt::search::ISearchConnection>;

inline constexpr const char* kWord = "GREETS";
inline constexpr const char* kKey = "pr0xyK3y";
inline constexpr const char* kGreeting = "GREETS node ready\n";

class RequestProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BRSearchUtil::HandshakeSettings::setAcknowledgementWord(kWord);
    BRSearchUtil::HandshakeSettings::setRequestKey(kKey);
  }
  void TearDown() override { BRSearchUtil::HandshakeSettings::clearOverrides(); }

  static Connection connectionTo(int port) {
    return search::PQXSingleHostConFactory(u"127.0.0.1", port).GetConnection();
  }
  static Connection connectionTo(const testsupport::ScriptedNode& node) {
    return connectionTo(node.port());
  }
  // A node that answers one request with `reply`.
  static std::unique_ptr<testsupport::ScriptedNode> answering(const std::string& reply) {
    return std::make_unique<testsupport::ScriptedNode>(
        testsupport::ScriptedNode::answering(kGreeting, reply));
  }
};

// The command that the node received over its connection `index`.
inline std::string commandOf(const testsupport::ScriptedNode& node, std::size_t index = 0) {
  const auto received = node.received();
  if (index >= received.size()) return "<none>";
  const std::string prefix = std::string("KEY ") + kKey + " ";
  const std::string& text = received[index];
  if (text.rfind(prefix, 0) != 0 || text.empty() || text.back() != '\n') return "<" + text + ">";
  return text.substr(prefix.size(), text.size() - prefix.size() - 1);
}

// Expects `call` to throw exactly E (not a subclass) with `message`.
template <class E>
void expectThrows(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected: " << message;
  } catch (const E& error) {
    EXPECT_EQ(typeid(E), typeid(error)) << error.what();
    EXPECT_EQ(message, error.what());
  } catch (const std::exception& error) {
    ADD_FAILURE() << "other exception " << typeid(error).name() << ": " << error.what();
  }
}

}  // namespace proxytest
