/*
 * Normalizes key and value once, on construction, and escapes them only when writing, so the
 * getters return unescaped text.
 */
#include "capi/core/request/CQXLogAttribute.h"

#include "capi/base/CQXStringWriter.h"
#include "capi/base/CQXXMLWriter.h"
#include "capi/base/CommandValue.h"
#include "capi/base/EQXAPIException.h"

using BRSearchUtil::String;

namespace {

String withoutLineBreaks(const String& text) {
  String out(text);
  for (unsigned i = 0; i < out.getLength(); ++i) {
    // One blank per character: a CR LF pair becomes two blanks and the length stays the same.
    if (out[i] == '\n' || out[i] == '\r') out[i] = ' ';
  }
  return out;
}

String asXMLText(const String& text) {
  String out;
  CQXStringWriter writer(out);
  CQXXMLWriter(text).write(writer);
  return out;
}

}  // namespace

CQXLogAttribute::CQXLogAttribute(const String& rawKey, const String& rawValue)
    : key(rawKey.trimmed()), value(withoutLineBreaks(rawValue)) {
  // Trimming has already run, so only an inner blank is refused here, with its own message; the
  // check below covers the rest of the word rule.
  if (key.find(' ') >= 0) throw EQXIllegalArgumentException("key may not contain whitespace");
  CommandValue::check(key, CommandValue::WORD, "Log key");
}

String CQXLogAttribute::toString() const {
  const String name = asXMLText(key);
  return "<" + name + ">" + asXMLText(value) + "</" + name + ">";
}
