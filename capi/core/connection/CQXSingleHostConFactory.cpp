#include "capi/core/connection/CQXSingleHostConFactory.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "capi/core/connection/CQXBaseConnectionImpl.h"

using BRSearchUtil::String;

namespace {

// Host texts in the order of unsigned bytes up to their end, then ports.
struct KeyOrder {
  bool operator()(const std::pair<String, int>& left, const std::pair<String, int>& right) const {
    int byHost = std::strcmp(left.first, right.first);
    return byHost != 0 ? byHost < 0 : left.second < right.second;
  }
};

// Every single-host factory of the process, reached from any thread (by
// callers, failover and checkpoints alike), so it has a lock of its own.
class Registry {
 public:
  IQXConnectionFactory* findOrCreate(const String& host, int port) {
    std::lock_guard<std::mutex> lock(mutex);
    auto key = std::make_pair(host, port);
    auto found = factories.find(key);
    if (found == factories.end()) {
      found = factories.emplace(key, std::make_unique<CQXSingleHostConFactory>(host, port)).first;
    }
    return found->second.get();
  }

 private:
  std::mutex mutex;
  std::map<std::pair<String, int>, std::unique_ptr<CQXSingleHostConFactory>, KeyOrder> factories;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

CQXSingleHostConFactory::CQXSingleHostConFactory(const String& host, int port)
    : host(host), port(port) {}

std::unique_ptr<IQXConnection> CQXSingleHostConFactory::getConnection() {
  auto connection = std::make_unique<CQXBaseConnectionImpl>(host, port, this);
  connection->setSoTimeout(timeout.load());
  return connection;
}

IQXConnectionFactory* CQXSingleHostConFactory::getFactory(const String& host, int port) {
  return registry().findOrCreate(host, port);
}
