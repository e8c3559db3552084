#include "capi/core/response/CQXStatusResponse.h"

#include <cstring>

#include "capi/core/response/ElementTable.h"

using BRSearchUtil::String;
using Values = CQXStatusValues;

namespace {

struct TextElement {
  const char* name;
  String Values::* field;
};

struct IntElement {
  const char* name;
  int Values::* field;
};

struct CacheElement {
  const char* name;
  Values::Cache Values::* cache;
};

constexpr TextElement kTextElements[] = {
    {"installDirectory", &Values::installDirectory},
    {"currentDirectory", &Values::currentDirectory},
    {"indexDirectory", &Values::indexDirectory},
    {"pid", &Values::processID},
    {"version", &Values::version},
    {"uptime", &Values::uptime},
};

constexpr IntElement kIntElements[] = {
    {"num_total_documents", &Values::numTotalDocuments},
    {"num_live_documents", &Values::numLiveDocuments},
    {"num_dead_documents", &Values::numDeadDocuments},
    {"num_static_archives", &Values::numStaticArchives},
    {"num_dynamic_archives", &Values::numDynamicArchives},
    {"num_static_dynamic_merges", &Values::numStaticDynamicMerges},
    {"num_staging_static_merges", &Values::numStagingStaticMerges},
    {"num_static_static_merges", &Values::numStaticStaticMerges},
    {"num_static_clean_merges", &Values::numStaticCleanMerges},
    {"connections", &Values::connections},
};

constexpr CacheElement kCacheElements[] = {
    {"index_cache", &Values::indexCache},
    {"docset_cache", &Values::docsetCache},
    {"token_cache", &Values::tokenCache},
};

}  // namespace

void CQXStatusResponseParser::reset() {
  CQXResponseParser::reset();
  response.reset();
  hits = 0;
  misses = 0;
}

void CQXStatusResponseParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  const Attributes list = countAttributes(attributes);
  Values& v = response.values();
  if (const CacheElement* cache = findElement(kCacheElements, name)) {
    (v.*cache->cache).size = getIntAttribute("size", list, 0);
  } else if (std::strcmp(name, "error-message") == 0) {
    v.errorTimestamps.push_back(getAttribute(name, "timestamp", list, false));
  } else if (std::strcmp(name, "cluster-info") == 0) {
    readClusterInfo(name, list);
  } else if (std::strcmp(name, "health-info") == 0) {
    readHealthInfo(list);
  }
}

void CQXStatusResponseParser::endElement(const char* name) {
  CQXResponseParser::endElement(name);
  Values& v = response.values();
  if (const TextElement* row = findElement(kTextElements, name)) {
    v.*row->field = getText();
  } else if (const IntElement* row = findElement(kIntElements, name)) {
    v.*row->field = getIntText(0);
  } else if (const CacheElement* cache = findElement(kCacheElements, name)) {
    (v.*cache->cache).hits = hits;
    (v.*cache->cache).misses = misses;
    hits = 0;
    misses = 0;
  } else if (std::strcmp(name, "hits") == 0) {
    hits = getIntText(0);
  } else if (std::strcmp(name, "misses") == 0) {
    misses = getIntText(0);
  } else if (std::strcmp(name, "read_only") == 0) {
    v.readOnlyFlag = static_cast<std::uint8_t>(getIntText(0) & 0xFF);
  } else if (std::strcmp(name, "error-message") == 0) {
    v.errorMessages.push_back(getText());
  }
}

void CQXStatusResponseParser::readClusterInfo(const char* name, Attributes list) {
  Values& v = response.values();
  v.partitionID = getIntAttribute("partition-id", list, 0);
  v.nodeName = getAttribute(name, "name", list, true);
  v.nodeState = getAttribute(name, "node-status", list, true);
}

void CQXStatusResponseParser::readHealthInfo(Attributes list) {
  Values& v = response.values();
  v.docsetSize = getIntAttribute("docsetsize", list, 0);
  v.indexCache.size = getIntAttribute("indexcache", list, 0);
  v.totalPhysicalMem = getUInt64Attribute("total_physical", list, 0);
  v.availablePhysicalMem = getUInt64Attribute("available_physical", list, 0);
}
