#include "proxies/PQXStatusResponse.h"

namespace com::brindle::basalt::impl::search {

using R = IQXStatusResponse;
using String = basalt::search::String;

String PQXStatusResponse::GetInstallDirectory() { return Text(&R::getInstallDirectory); }
String PQXStatusResponse::GetCurrentDirectory() { return Text(&R::getCurrentDirectory); }
String PQXStatusResponse::GetIndexDirectory() { return Text(&R::getIndexDirectory); }
String PQXStatusResponse::GetProcessID() { return Text(&R::getProcessID); }
std::int64_t PQXStatusResponse::GetNumTotalDocuments() {
  return Unsigned(&R::getNumTotalDocuments);
}
std::int64_t PQXStatusResponse::GetNumLiveDocuments() { return Unsigned(&R::getNumLiveDocuments); }
std::int64_t PQXStatusResponse::GetNumDeadDocuments() { return Unsigned(&R::getNumDeadDocuments); }
bool PQXStatusResponse::GetReadOnlyFlag() { return Value(&R::getReadOnlyFlag) != 0; }
std::int64_t PQXStatusResponse::GetNumStaticArchives() {
  return Unsigned(&R::getNumStaticArchives);
}
std::int64_t PQXStatusResponse::GetNumDynamicArchives() {
  return Unsigned(&R::getNumDynamicArchives);
}
std::int64_t PQXStatusResponse::GetNumStaticDynamicMerges() {
  return Unsigned(&R::getNumStaticDynamicMerges);
}
std::int64_t PQXStatusResponse::GetNumStagingStaticMerges() {
  return Unsigned(&R::getNumStagingStaticMerges);
}
std::int64_t PQXStatusResponse::GetNumStaticStaticMerges() {
  return Unsigned(&R::getNumStaticStaticMerges);
}
std::int64_t PQXStatusResponse::GetNumStaticCleanMerges() {
  return Unsigned(&R::getNumStaticCleanMerges);
}
std::int64_t PQXStatusResponse::GetDocsetSize() { return Unsigned(&R::getDocsetSize); }
std::int64_t PQXStatusResponse::GetTotalPhysicalMem() {
  return static_cast<std::int64_t>(Value(&R::getTotalPhysicalMem));
}
std::int64_t PQXStatusResponse::GetAvailablePhysicalMem() {
  return static_cast<std::int64_t>(Value(&R::getAvailablePhysicalMem));
}
std::int64_t PQXStatusResponse::GetTokenCacheSize() { return Unsigned(&R::getTokenCacheSize); }
std::int64_t PQXStatusResponse::GetTokenCacheHits() { return Unsigned(&R::getTokenCacheHits); }
std::int64_t PQXStatusResponse::GetTokenCacheMisses() { return Unsigned(&R::getTokenCacheMisses); }
std::int64_t PQXStatusResponse::GetIndexCacheSize() { return Unsigned(&R::getIndexCacheSize); }
std::int64_t PQXStatusResponse::GetIndexCacheHits() { return Unsigned(&R::getIndexCacheHits); }
std::int64_t PQXStatusResponse::GetIndexCacheMisses() { return Unsigned(&R::getIndexCacheMisses); }
std::int64_t PQXStatusResponse::GetDocsetCacheSize() { return Unsigned(&R::getDocsetCacheSize); }
std::int64_t PQXStatusResponse::GetDocsetCacheHits() { return Unsigned(&R::getDocsetCacheHits); }
std::int64_t PQXStatusResponse::GetDocsetCacheMisses() {
  return Unsigned(&R::getDocsetCacheMisses);
}
String PQXStatusResponse::GetVersion() { return Text(&R::getVersion); }
std::int64_t PQXStatusResponse::GetConnections() { return Unsigned(&R::getConnections); }
String PQXStatusResponse::GetUptime() { return Text(&R::getUptime); }
int PQXStatusResponse::GetTotalErrors() { return Value(&R::getTotalErrors); }
std::vector<String> PQXStatusResponse::GetErrorMessages() {
  return PQXGuarded([&] { return MakeStringArray(peer_->getErrorMessages()); });
}
std::vector<String> PQXStatusResponse::GetErrorTimestamps() {
  return PQXGuarded([&] { return MakeStringArray(peer_->getErrorTimestamps()); });
}
String PQXStatusResponse::GetNodeName() { return Text(&R::getNodeName); }
int PQXStatusResponse::GetPartitionID() { return Value(&R::getPartitionID); }
String PQXStatusResponse::GetNodeState() { return Text(&R::getNodeState); }

}  // namespace com::brindle::basalt::impl::search
