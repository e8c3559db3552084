#include "capi/core/CQXParameterDoc.h"

#include <cstdlib>

#include "capi/base/EQXAPIException.h"

using BRSearchUtil::String;

String CQXParameterDoc::textOf(const char* fieldName) const {
  String text = getField(fieldName);
  if (text.blank()) throw EQXNoSuchElementException(String(fieldName) + " does not exist");
  return text;
}

uint32_t CQXParameterDoc::numberOf(const char* fieldName) const {
  return static_cast<uint32_t>(std::strtoul(textOf(fieldName), nullptr, 10));
}

void CQXParameterDoc::setValue(uint32_t value) {
  const uint32_t minimum = getHardMin();
  if (value < minimum) {
    throw EQXIllegalArgumentException("Attempt to set value " + String(value) + " for parameter " +
                                      getKeyField() + ".  Minimum value is " + String(minimum));
  }
  const uint32_t maximum = getHardMax();
  if (value > maximum) {
    throw EQXIllegalArgumentException("Attempt to set value " + String(value) + " for parameter " +
                                      getKeyField() + ".  Maximum value is " + String(maximum));
  }
  removeField(TARGET_FIELD);
  addMappingField(TARGET_FIELD, String(value), static_cast<float>(value), false);
}
