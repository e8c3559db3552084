#pragma once

#include <cstdint>

#include "searchutil/base/String.h"
#include "searchutil/xml/XMLParser.h"

// Base of every parser of a node's XML reply, and the parser of replies that
// nobody reads.
//
// It notices the node's own failure reports: an "error" or "warning" element
// sets the error flag, and the first end tag after it stops the parse with
// SERVER_ERROR, leaving the report's text up to there, without white space at
// either end, as the message; a "rejected" element sets the rejected flag and
// parsing goes on. It keeps the character data since the latest start tag for
// the end-tag handlers of subclasses, and reads attributes, stopping the parse
// with CONTENT_ERROR and a message when a required one is missing or a number
// cannot be read. It never throws on reply content.
//
// Subclasses call the base start and end handlers first, and their reset runs
// the base reset, which keeps the message. One request, one thread.
class CQXResponseParser : public BRSearchUtil::XMLParser {
 public:
  // Stop codes of the handlers.
  static constexpr int CONTENT_ERROR = 2;
  static constexpr int SERVER_ERROR = 23;

  // Expat's attribute array (name, value, ..., null) with its count of
  // pointers, two per attribute.
  struct Attributes {
    const char** list;
    int count;
  };

  CQXResponseParser();

  void reset() override;
  void startElement(const char* name, const char** attributes) override;
  void endElement(const char* name) override;
  void characterData(const char* data, int length) override;

  BRSearchUtil::String getMessage() const { return message; }
  void setMessage(const BRSearchUtil::String& text) { message = text; }
  bool hasError() const { return errorFlag; }
  bool wasRejected() const { return rejectedFlag; }

  static Attributes countAttributes(const char** attributes);
  // The value of the first attribute of that name; null when there is none.
  static const char* findAttribute(Attributes attributes, const char* name);

  // The value, or empty; a missing required one also stops the parse with
  // "<element> element missing <name> attribute.".
  BRSearchUtil::String getAttribute(const char* elementName, const char* name,
                                    Attributes attributes, bool required);
  // -1 when absent; the leading decimal number otherwise. A value without one
  // stops the parse and answers errorValue.
  int getIntAttribute(const char* name, Attributes attributes, int errorValue);
  // All bits set when absent; otherwise as getIntAttribute.
  std::uint64_t getUInt64Attribute(const char* name, Attributes attributes,
                                   std::uint64_t errorValue);
  // 0.0 when absent or unreadable (which also stops the parse).
  float getFloatAttribute(const char* name, Attributes attributes);
  // The character data as a decimal number; defaultValue when empty or
  // unreadable (which also stops the parse).
  int getIntText(int defaultValue);

 protected:
  const BRSearchUtil::String& getText() const { return text; }

 private:
  void stopWith(const BRSearchUtil::String& reason);

  BRSearchUtil::String text;
  BRSearchUtil::String message;
  bool errorFlag = false;
  bool rejectedFlag = false;
};
