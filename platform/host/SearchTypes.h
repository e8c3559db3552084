#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/FrameworkString.h"
#include "platform/host/IDisposable.h"
#include "platform/host/IXPEnumerator.h"

// Names shared by the search interfaces. An object reference is a
// std::shared_ptr, an array a std::vector, and text the framework string.
// Interfaces derive from their bases virtually, so that one object can offer
// several of them (a mapping document is an alias, related, best-bet and
// parameter document); an implementation derives from its interface, and from
// IDisposable, virtually as well. Reach another interface of an object with
// std::dynamic_pointer_cast.
namespace com::brindle::basalt::search {

using String = bedrock::util::FrameworkString;
using bedrock::util::IDisposable;
using bedrock::util::IXPEnumerator;

class ISearchAliasDoc;
class ISearchAnalysisGroup;
class ISearchBestBetDoc;
class ISearchBooleanQuery;
class ISearchCheckpointRequest;
class ISearchCheckpointResponse;
class ISearchClusterStatusRequest;
class ISearchClusterStatusResponse;
class ISearchConnection;
class ISearchConnectionFactory;
class ISearchContextWindow;
class ISearchDoc;
class ISearchDocSet;
class ISearchFallbackQuery;
class ISearchGroupingAnalysis;
class ISearchIndexRequest;
class ISearchIndexResponse;
class ISearchKWIC;
class ISearchKWICSet;
class ISearchLogAnalysisRequest;
class ISearchLogAnalysisResponse;
class ISearchMappingDoc;
class ISearchMappingDocSet;
class ISearchMappingIndexRequest;
class ISearchMappingQueryRequest;
class ISearchNode;
class ISearchParameterDoc;
class ISearchPingRequest;
class ISearchPooledConnectionFactory;
class ISearchProfileQuery;
class ISearchProfileResponse;
class ISearchPropertyExtractor;
class ISearchPurgeRequest;
class ISearchPurgeResponse;
class ISearchQuery;
class ISearchQueryRequest;
class ISearchQueryResponse;
class ISearchRelatedDoc;
class ISearchSearchBoxQuery;
class ISearchService;
class ISearchSetNodeStatusRequest;
class ISearchSetNodeStatusResponse;
class ISearchSoftResetRequest;
class ISearchSoftResetResponse;
class ISearchSpellingCorrection;
class ISearchStatusRequest;
class ISearchStatusResponse;
class ISearchTaggedOrQuery;
class ISearchTransactionID;

}  // namespace com::brindle::basalt::search
