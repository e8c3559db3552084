#pragma once

#include "capi/base/IQXStreamWriter.h"
#include "searchutil/base/String.h"

// The writer of a command that is one piece of text. It owns a copy of the
// text and writes it as it stands: no line end, no flush. A stream that
// reports an error after the write gives EQXIOException "Unable to write
// stream: " and the error's name.
class CQXStringReader : public IQXStreamWriter {
 public:
  explicit CQXStringReader(const BRSearchUtil::String& text) : text(text) {}

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;

 private:
  BRSearchUtil::String text;
};
