// A node's XML reply through each reply parser, in blocks as the request
// sender feeds it: the reply parses into a response or the parse fails. No
// exception may cross Expat, nothing may leak, and what the response holds
// afterwards must be readable.
#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <memory>
#include <string>

#include "capi/base/EQXAPIException.h"
#include "capi/core/CQXDocSet.h"
#include "capi/core/CQXMappingDocSet.h"
#include "capi/core/response/CQXAdminResponses.h"
#include "capi/core/response/CQXCheckpointResponse.h"
#include "capi/core/response/CQXClusterStatusResponse.h"
#include "capi/core/response/CQXIndexResponse.h"
#include "capi/core/response/CQXLogAnalysisResponse.h"
#include "capi/core/response/CQXMappingQueryResponseParser.h"
#include "capi/core/response/CQXProfileResponse.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "capi/core/response/CQXQueryResponseParser.h"
#include "capi/core/response/CQXStatusResponse.h"
#include "capi/query/IQXAnalysis.h"
#include "fuzz/FuzzSupport.h"
#include "tests/capi/core/response/ReplyFixtures.h"

namespace {

using replyfixtures::feed;
using replyfixtures::FixedAnalysis;

// Reads everything a query response offers, so that a part left pointing at
// freed memory shows.
void readQueryResponse(CQXQueryResponse& response, IQXAnalysis& analysis) {
  for (auto docs = response.getDocSet()->getIterator(); docs->hasNext();) {
    IQXDoc& doc = docs->next();
    for (const auto& kwic : response.getKWICSet(doc).getKWICs()) (void)kwic->getContext();
    for (const auto& name : doc.getFieldNames()) (void)doc.getField(name);
    (void)response.getDocSet()->getScore(doc.getId(), doc.getType());
  }
  for (const auto& correction : response.getSpellingCorrections())
    (void)correction->getCorrectedTokens();
  for (const auto& group : response.getAnalysisResults(analysis)) {
    for (auto docs = response.getPrintedDocsInGroup(*group); docs->hasNext();) docs->next();
  }
  for (auto docs = response.getPrintedDocsNotInAnyGroup(); docs->hasNext();) docs->next();
}

// Accessors may refuse what the reply did not carry; that is no fault.
void readSafely(CQXQueryResponse& response, IQXAnalysis& analysis) {
  try {
    readQueryResponse(response, analysis);
  } catch (const EQXAPIException& refusal) {
    fuzzsupport::requireReason(refusal);
  }
}

// Each parser in turn, over the same reply, twice, so that reset is tried
// after whatever the first pass left.
void parseWith(uint8_t which, const std::string& reply, size_t block) {
  FixedAnalysis topics("CLUSTER topics");
  auto twice = [&](CQXResponseParser& parser) {
    for (int pass = 0; pass < 2; ++pass) {
      parser.reset();
      feed(parser, reply, block);
    }
  };
  switch (which % 10) {
    case 0:
    case 1: {
      CQXQueryResponse response(std::make_unique<CQXDocSet>());
      CQXQueryResponseParser parser(&response);
      parser.setRequestedAnalyses({&topics});
      twice(parser);
      readSafely(response, topics);
      break;
    }
    case 2: {
      auto response = std::make_unique<CQXQueryResponse>(std::make_unique<CQXDocSet>());
      {
        CQXQueryResponseParser parser(response.get());
        twice(parser);
      }
      CQXProfileResponse profile(std::move(response), 3);
      for (unsigned q = 0; q < 4; ++q) (void)profile.matchedQuery("d1", "web", q);
      break;
    }
    case 3: {
      CQXQueryResponse response(std::make_unique<CQXMappingDocSet>());
      CQXMappingQueryResponseParser parser(response);
      twice(parser);
      readSafely(response, topics);
      break;
    }
    case 4: {
      CQXIndexResponse response;
      CQXIndexResponseParser parser(response);
      twice(parser);
      break;
    }
    case 5: {
      CQXStatusResponse response;
      CQXStatusResponseParser parser(response);
      twice(parser);
      break;
    }
    case 6: {
      CQXCheckpointResponse response;
      CQXCheckpointResponseParser parser(response);
      twice(parser);
      break;
    }
    case 7: {
      CQXClusterStatusResponse response;
      CQXClusterStatusResponseParser parser(response);
      twice(parser);
      break;
    }
    case 8: {
      CQXLogAnalysisResponse response;
      CQXLogAnalysisResponseParser parser(response);
      twice(parser);
      break;
    }
    default: {
      CQXSetNodeStatusResponse status;
      CQXSetNodeStatusResponseParser statusParser(status);
      twice(statusParser);
      CQXPurgeResponse purge;
      CQXPurgeResponseParser purgeParser(purge);
      twice(purgeParser);
      CQXSoftResetResponse softReset;
      CQXSoftResetResponseParser softResetParser(softReset);
      twice(softResetParser);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t which = data[0];
  const size_t block = 1 + data[1] % 64 * (data[1] & 0x80 ? 64 : 1);
  parseWith(which, std::string(reinterpret_cast<const char*>(data) + 2, size - 2), block);
  return 0;
}
