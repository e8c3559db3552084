#pragma once

#include <cstdint>

#include "capi/base/IQXStreamWriter.h"
#include "searchutil/base/String.h"

// One named field of a document, able to write itself as one <field>
// element of the doc-set XML. The owning document keeps the name free of
// characters that need escaping; each kind keeps its value safe to write.
//
// A field belongs to one document and is used by one thread at a time.
// write passes on tokenizer and stream failures (EQXIOException and below)
// after closing its element.
class IQXFieldInstance : public IQXStreamWriter {
 public:
  // The type numbers the server knows; they travel as the names below.
  enum FieldType : int32_t {
    TEXT = 0,
    LITERAL = 1,
    FLOAT = 2,
    INT32 = 3,
    MAPPING = 4,
    INT32MEM = 5,
    FLOATMEM = 6,
  };

  // The type of a name, compared exactly; 0 for "text", an empty name and any
  // unknown name.
  static int32_t fieldTypeFromString(const BRSearchUtil::String& name);
  // The name written for a type: empty for text and for unknown types.
  static BRSearchUtil::String fieldTypeName(int32_t type);

  const BRSearchUtil::String& getName() const { return name; }
  // The text of the field as a reader sees it; kinds without text answer an
  // empty String.
  virtual BRSearchUtil::String getValue() const { return value; }

  int32_t getFieldType() const { return fieldType; }
  void setFieldType(int32_t type) { fieldType = type; }
  // Passed to the tokenizer when the field's text is tokenized.
  void setAddVariants(bool add) { addVariants = add; }
  void setLowerCase(bool lower) { lowerCase = lower; }

 protected:
  IQXFieldInstance(const BRSearchUtil::String& name, const BRSearchUtil::String& value)
      : name(name), value(value) {}

  // "<field name=" and the quoted-open name; the caller goes on with the
  // closing quote.
  void writeOpening(BRSearchUtil::StreamInterface& stream) const;
  // The opening, then type="..." when the type is not text, then ">\n".
  void writeTypedOpening(BRSearchUtil::StreamInterface& stream) const;

  BRSearchUtil::String name;
  BRSearchUtil::String value;
  int32_t fieldType = TEXT;
  bool addVariants = true;
  bool lowerCase = true;
};
