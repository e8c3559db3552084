/*
 * Sends the command line ahead of the doc set and keeps a conversion failure as a result, so the
 * exchange goes on. Stream errors are looked for after the command line and after the last flush.
 */
#include "capi/core/request/CQXDocSetWriter.h"

#include "capi/base/EQXIndexRequestConvertException.h"

using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

namespace {

void checkStream(StreamInterface& stream, const char* context) {
  const BRSearchUtil::ErrorCode error = stream.getError(nullptr);
  if (error != BRSearchUtil::OK) {
    throw EQXIOException(String(context) + BRSearchUtil::errorCodeName(error));
  }
}

}  // namespace

StreamInterface& CQXDocSetWriter::write(StreamInterface& stream) {
  stream.write(command);
  stream.write("\n");
  checkStream(stream, "Unable to write to stream: ");
  stream.flush();
  // Cleared on each write, because a failover writes again and failures of an earlier attempt must
  // not linger.
  failedDocs.clear();
  conversionMessage = "";
  try {
    docSet.write(stream);
  } catch (const EQXIndexRequestConvertException& e) {
    failedDocs = e.getFailedDocs();
    conversionMessage = e.getMessage();
  }
  stream.flush();
  checkStream(stream, "Unable to flush stream: ");
  return stream;
}
