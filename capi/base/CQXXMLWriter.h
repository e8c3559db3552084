#pragma once

#include "capi/base/IQXStreamWriter.h"
#include "searchutil/base/String.h"

// Writes a copy of a text as XML text content: '"', '&' and '<' become
// entities, and so does the '>' of "]]>"; any other '>' and the apostrophe
// are written as they are.
class CQXXMLWriter : public IQXStreamWriter {
 public:
  explicit CQXXMLWriter(const BRSearchUtil::String& text) : text(text) {}

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;

 private:
  BRSearchUtil::String text;
};
