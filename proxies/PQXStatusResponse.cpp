#include "proxies/PQXStatusResponse.h"

namespace com::brindle::basalt::impl::search {

using R = IQXStatusResponse;
using String = basalt::search::String;

String PQXStatusResponse::GetInstallDirectory() { return Text(&R::getInstallDirectory); }
String PQXStatusResponse::GetCurrentDirectory() { return Text(&R::getCurrentDirectory); }
String PQXStatusResponse::GetIndexDirectory() { return Text(&R::getIndexDirectory); }
String PQXStatusResponse::GetProcessID() { return Text(&R::getProcessID); }
std::int64_t PQXStatusResponse::GetNumTotalDocuments() { return Value(&R::getNumTotalDocuments); }
std::int64_t PQXStatusResponse::GetNumLiveDocuments() { return Value(&R::getNumLiveDocuments); }
std::int64_t PQXStatusResponse::GetNumDeadDocuments() { return Value(&R::getNumDeadDocuments); }
bool PQXStatusResponse::GetReadOnlyFlag() { return Value(&R::getReadOnlyFlag) != 0; }
std::int64_t PQXStatusResponse::GetNumStaticArchives() { return Value(&R::getNumStaticArchives); }
std::int64_t PQXStatusResponse::GetNumDynamicArchives() { return Value(&R::getNumDynamicArchives); }
std::int64_t PQXStatusResponse::GetNumStaticDynamicMerges() {
  return Value(&R::getNumStaticDynamicMerges);
}
std::int64_t PQXStatusResponse::GetNumStagingStaticMerges() {
  return Value(&R::getNumStagingStaticMerges);
}
std::int64_t PQXStatusResponse::GetNumStaticStaticMerges() {
  return Value(&R::getNumStaticStaticMerges);
}
std::int64_t PQXStatusResponse::GetNumStaticCleanMerges() {
  return Value(&R::getNumStaticCleanMerges);
}
std::int64_t PQXStatusResponse::GetDocsetSize() { return Value(&R::getDocsetSize); }
std::int64_t PQXStatusResponse::GetTotalPhysicalMem() {
  return static_cast<std::int64_t>(Value(&R::getTotalPhysicalMem));
}
std::int64_t PQXStatusResponse::GetAvailablePhysicalMem() {
  return static_cast<std::int64_t>(Value(&R::getAvailablePhysicalMem));
}
std::int64_t PQXStatusResponse::GetTokenCacheSize() { return Value(&R::getTokenCacheSize); }
std::int64_t PQXStatusResponse::GetTokenCacheHits() { return Value(&R::getTokenCacheHits); }
std::int64_t PQXStatusResponse::GetTokenCacheMisses() { return Value(&R::getTokenCacheMisses); }
std::int64_t PQXStatusResponse::GetIndexCacheSize() { return Value(&R::getIndexCacheSize); }
std::int64_t PQXStatusResponse::GetIndexCacheHits() { return Value(&R::getIndexCacheHits); }
std::int64_t PQXStatusResponse::GetIndexCacheMisses() { return Value(&R::getIndexCacheMisses); }
std::int64_t PQXStatusResponse::GetDocsetCacheSize() { return Value(&R::getDocsetCacheSize); }
std::int64_t PQXStatusResponse::GetDocsetCacheHits() { return Value(&R::getDocsetCacheHits); }
std::int64_t PQXStatusResponse::GetDocsetCacheMisses() { return Value(&R::getDocsetCacheMisses); }
String PQXStatusResponse::GetVersion() { return Text(&R::getVersion); }
std::int64_t PQXStatusResponse::GetConnections() { return Value(&R::getConnections); }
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
