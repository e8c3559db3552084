#pragma once

#include "capi/core/IQXFieldInstance.h"

// A field value read back from a query reply, kept as the token-stream text
// the server sent. getValue answers its plain text, getRawValue the stored
// text. Written back with its type name (none for text) and the value
// XML-escaped. The document only stores values that pass
// docsetxml::isXMLText.
class CQXResponseTextFieldInstance : public IQXFieldInstance {
 public:
  CQXResponseTextFieldInstance(const BRSearchUtil::String& name, const BRSearchUtil::String& text)
      : IQXFieldInstance(name, text) {}

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;
  BRSearchUtil::String getValue() const override;
  const BRSearchUtil::String& getRawValue() const { return value; }
};
