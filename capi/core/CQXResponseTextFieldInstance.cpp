#include "capi/core/CQXResponseTextFieldInstance.h"

#include "capi/base/CQXXMLWriter.h"
#include "capi/core/DocSetXML.h"
#include "capi/util/TokenStreamText.h"

BRSearchUtil::StreamInterface& CQXResponseTextFieldInstance::write(
    BRSearchUtil::StreamInterface& stream) {
  writeTypedOpening(stream);
  CQXXMLWriter(value).write(stream);
  docsetxml::put(stream, "\n</field>\n");
  return stream;
}

BRSearchUtil::String CQXResponseTextFieldInstance::getValue() const {
  BRSearchUtil::String plain;
  tokenTextToPlainText(value, plain);
  return plain;
}
