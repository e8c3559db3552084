#include "capi/core/CQXRemoveFieldInstance.h"

#include "capi/core/DocSetXML.h"

BRSearchUtil::StreamInterface& CQXRemoveFieldInstance::write(
    BRSearchUtil::StreamInterface& stream) {
  writeOpening(stream);
  docsetxml::put(stream, "\" type=\"remove\"/>\n");
  return stream;
}
