#pragma once

#include <unicode/umachine.h>

#include "searchutil/base/String.h"

// Conversions between the core's UTF-8 strings and the framework's UTF-16
// text. Each throws EQXAPIException "ICU error converting Unicode string to
// UTF8" when ICU refuses the text (invalid UTF-8, lone surrogates, a buffer
// that is too small). Stateless; callable from any thread.
class QXStringUtil {
 public:
  // Replaces out with the UTF-8 form of the NUL-terminated text; answers its
  // byte length.
  static int uniToUTF8(const UChar* text, BRSearchUtil::String& out);
  // The number of UTF-16 units that the UTF-8 text converts to.
  static int uniLenOfUTF8(const BRSearchUtil::String& text);
  // Converts into the caller's buffer, sized with uniLenOfUTF8; answers the
  // number of units written.
  static int UTF8ToUni(const BRSearchUtil::String& text, UChar* buffer, int capacity);
};

// The text with "&amp;", "&quot;" and "&lt;" turned back into characters, one
// level only; any other ampersand stays as it is.
BRSearchUtil::String decodeXMLEntities(const BRSearchUtil::String& text);
