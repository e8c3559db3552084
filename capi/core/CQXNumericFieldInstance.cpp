#include "capi/core/CQXNumericFieldInstance.h"

#include "capi/core/DocSetXML.h"
#include "searchutil/base/NumberText.h"

using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

CQXNumericFieldInstance::CQXNumericFieldInstance(const String& name, int32_t type)
    : IQXFieldInstance(name, String()) {
  fieldType = type;
}

StreamInterface& CQXNumericFieldInstance::write(StreamInterface& stream) {
  writeOpening(stream);
  docsetxml::put(stream, "\" type=\"");
  docsetxml::put(stream, fieldTypeName(fieldType));
  docsetxml::put(stream, "\" value=\"");
  docsetxml::put(stream, valueText());
  docsetxml::put(stream, "\" />\n");
  return stream;
}

String CQXFloatNumericFieldInstance::valueText() const {
  return BRSearchUtil::formatNumber(number, "%.7E");
}

String CQXInt32NumericFieldInstance::valueText() const { return String(static_cast<long>(number)); }
