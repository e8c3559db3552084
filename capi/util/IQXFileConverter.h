#pragma once

#include "capi/base/IQXStreamWriter.h"
#include "searchutil/base/String.h"

// What turns a file into token-stream text: streamed into a request, appended
// to a string, or as a short summary of its first tokens.
class IQXFileConverter : public IQXStreamWriter {
 public:
  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override = 0;
  // Appends the token text, then a line feed.
  virtual void getTokenText(BRSearchUtil::String& text) = 0;
  // The token text of the first tokens; as plain text unless raw.
  virtual BRSearchUtil::String getSummary(bool raw) = 0;

 protected:
  IQXFileConverter() = default;
};
