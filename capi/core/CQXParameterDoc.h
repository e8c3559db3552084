#pragma once

#include "capi/core/CQXMappingDoc.h"

// A server parameter read back from a mapping query: its value ("output"),
// default, hard limits and description. setValue changes the value within
// the limits, for sending it back.
class CQXParameterDoc : public CQXMappingDoc {
 public:
  explicit CQXParameterDoc(CQXDoc&& replyDoc) : CQXMappingDoc(std::move(replyDoc)) {}

  uint32_t getValue() const override { return numberOf(TARGET_FIELD); }
  uint32_t getDefaultValue() const override { return numberOf("default"); }
  uint32_t getHardMin() const override { return numberOf("hardmin"); }
  uint32_t getHardMax() const override { return numberOf("hardmax"); }
  String getDescription() const override { return textOf("publicDescription"); }
  // Throws EQXIllegalArgumentException outside [hard minimum, hard maximum].
  void setValue(uint32_t value) override;

 private:
  // The field's text, or EQXNoSuchElementException "<name> does not exist".
  String textOf(const char* fieldName) const;
  // The text read as a decimal number, as strtoul reads it.
  uint32_t numberOf(const char* fieldName) const;
};
