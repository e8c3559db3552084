#pragma once

#include "searchutil/base/StreamInterface.h"

// Anything that writes itself to a byte stream: documents, doc sets, field
// instances, the file converter and the carriers of request text. write
// answers the stream it was given; what the stream or the object fails with
// passes through.
class IQXStreamWriter {
 public:
  virtual ~IQXStreamWriter() = default;
  virtual BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) = 0;

 protected:
  IQXStreamWriter() = default;
  IQXStreamWriter(const IQXStreamWriter&) = default;
  IQXStreamWriter& operator=(const IQXStreamWriter&) = default;
};
