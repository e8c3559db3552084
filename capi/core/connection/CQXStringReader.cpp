/*
 * Puts the held text on the stream in one write, then asks the stream for its error state, since
 * the write call's own result is not looked at.
 */
#include "capi/core/connection/CQXStringReader.h"

#include "capi/base/EQXAPIException.h"

using BRSearchUtil::String;

BRSearchUtil::StreamInterface& CQXStringReader::write(BRSearchUtil::StreamInterface& stream) {
  stream.write(text);
  BRSearchUtil::ErrorCode error = stream.getError(nullptr);
  if (error != BRSearchUtil::OK) {
    throw EQXIOException(String("Unable to write stream: ") + BRSearchUtil::errorCodeName(error));
  }
  return stream;
}
