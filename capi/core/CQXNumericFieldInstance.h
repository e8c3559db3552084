#pragma once

#include <cstdint>

#include "capi/core/IQXFieldInstance.h"

// Numeric fields: written as one empty element whose value attribute holds
// the number; getValue answers an empty String, the number has its own
// accessor. The "MMap" kinds are numbers that the server keeps in memory.
class CQXNumericFieldInstance : public IQXFieldInstance {
 public:
  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;

 protected:
  CQXNumericFieldInstance(const BRSearchUtil::String& name, int32_t type);
  // The number as the value attribute carries it.
  virtual BRSearchUtil::String valueText() const = 0;
};

class CQXFloatNumericFieldInstance : public CQXNumericFieldInstance {
 public:
  CQXFloatNumericFieldInstance(const BRSearchUtil::String& name, float number)
      : CQXFloatNumericFieldInstance(name, number, FLOAT) {}
  float getFloatValue() const { return number; }

 protected:
  CQXFloatNumericFieldInstance(const BRSearchUtil::String& name, float number, int32_t type)
      : CQXNumericFieldInstance(name, type), number(number) {}
  // "%.7E" with a three-digit exponent: 0.5 is 5.0000000E-001.
  BRSearchUtil::String valueText() const override;

 private:
  float number;
};

class CQXFloatMMapNumericFieldInstance : public CQXFloatNumericFieldInstance {
 public:
  CQXFloatMMapNumericFieldInstance(const BRSearchUtil::String& name, float number)
      : CQXFloatNumericFieldInstance(name, number, FLOATMEM) {}
};

class CQXInt32NumericFieldInstance : public CQXNumericFieldInstance {
 public:
  CQXInt32NumericFieldInstance(const BRSearchUtil::String& name, int32_t number)
      : CQXInt32NumericFieldInstance(name, number, INT32) {}
  int32_t getInt32Value() const { return number; }

 protected:
  CQXInt32NumericFieldInstance(const BRSearchUtil::String& name, int32_t number, int32_t type)
      : CQXNumericFieldInstance(name, type), number(number) {}
  BRSearchUtil::String valueText() const override;

 private:
  int32_t number;
};

class CQXInt32MMapNumericFieldInstance : public CQXInt32NumericFieldInstance {
 public:
  CQXInt32MMapNumericFieldInstance(const BRSearchUtil::String& name, int32_t number)
      : CQXInt32NumericFieldInstance(name, number, INT32MEM) {}
};
