#pragma once

#include "searchutil/base/String.h"

// The one check of a value that a caller hands us and that we then write into
// a command for the server. Command text has no quoting of its own for names,
// so a field name such as "x OR not null" would otherwise become query syntax.
//
// Each kind states what its value may not hold:
//   WORD            a name written as it stands (field, type, tag, namespace):
//                   no white space, control byte, double quote or parenthesis;
//   RESTRICT_TOKEN  an item of a parenthesised list: no parenthesis and no
//                   control byte;
//   RAW_TEXT        any other value written as it stands: no control byte;
//   TEXT            a value that is tokenized before it is written: no control
//                   byte other than tab, line feed, vertical tab, form feed and
//                   carriage return, which the tokenizer reads as white space;
//   QUOTED_TEXT     a value written between double quotes: no double quote and
//                   no control byte.
// A control byte is 0x00 to 0x1F or 0x7F. Every other value, the empty one
// included, passes unchanged.
//
// check throws EQXIllegalArgumentException whose message names the role and
// the value (control bytes shown as \xNN) and says what it holds. Stateless;
// callable from any thread.
class CommandValue {
 public:
  enum Kind { WORD, RESTRICT_TOKEN, RAW_TEXT, TEXT, QUOTED_TEXT };

  // role is the value's name in the message, e.g. "Field name".
  static void check(const BRSearchUtil::String& value, Kind kind, const char* role);
  // The same check as a question; what it would throw is not built.
  static bool isAllowed(const BRSearchUtil::String& value, Kind kind);
};
