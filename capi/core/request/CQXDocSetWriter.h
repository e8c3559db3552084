#pragma once

#include <cstdint>
#include <vector>

#include "capi/base/IQXStreamWriter.h"
#include "capi/core/IQXDocSet.h"
#include "searchutil/base/String.h"

// The request text of every request that sends a doc set: the command word,
// a line feed and the doc set's XML. Documents that could not be converted
// do not stop the writing; their positions and the conversion message of the
// last write are kept for the request to report after the exchange. Stream
// failures are EQXIOException; other failures of the doc set pass on.
//
// The doc set is not owned and must not change while a request runs, since
// every failover writes it again. One thread at a time.
class CQXDocSetWriter : public IQXStreamWriter {
 public:
  CQXDocSetWriter(IQXDocSet& docSet, const BRSearchUtil::String& command)
      : docSet(docSet), command(command) {}

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;

  std::vector<uint32_t> getFailedDocs() const { return failedDocs; }
  BRSearchUtil::String getConversionMessage() const { return conversionMessage; }

 private:
  IQXDocSet& docSet;
  BRSearchUtil::String command;
  std::vector<uint32_t> failedDocs;
  BRSearchUtil::String conversionMessage;
};
