/*
 * Writes punctuation into token-stream text, blanks what XML cannot carry, and turns such text
 * back into readable form. The functions share no state; each works on the string its caller
 * passes in.
 */
#include "capi/util/TokenStreamText.h"

#include <unicode/utf16.h>

namespace tokentext {

void appendEscapedPunctuation(std::u16string& out, const UChar* token, int32_t length) {
  // Only one-unit tokens can need an entity; a surrogate pair has length 2 and is copied whole.
  if (length == 1) {
    switch (token[0]) {
      case u'"':
        out += u"&quot;";
        return;
      case u'&':
        out += u"&amp;";
        return;
      case u'<':
        out += u"&lt;";
        return;
      default:
        break;
    }
  }
  out.append(token, static_cast<size_t>(length));
}

namespace {

bool forbiddenInXml(char16_t unit) {
  return (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r') || unit == 0xFFFE ||
         unit == 0xFFFF;
}

}  // namespace

void sanitise(std::u16string& text) {
  const size_t length = text.size();
  for (size_t i = 0; i < length; ++i) {
    const char16_t unit = text[i];
    if (unit >= 0x20 && unit < 0xD800) continue;
    if (U16_IS_SURROGATE(unit)) {
      if (i + 1 < length && U16_IS_SURROGATE(text[i + 1])) {
        ++i;
        continue;
      }
      text[i] = u' ';
      // The unit after an unpaired surrogate goes too: D800 followed by 'A' becomes two blanks.
      // Replacing one for one keeps the cached length right.
      if (i + 1 < length) text[++i] = u' ';
    } else if (forbiddenInXml(unit)) {
      text[i] = u' ';
    }
  }
}

}  // namespace tokentext

void tokenTextToPlainText(const BRSearchUtil::String& tokenText, BRSearchUtil::String& plain) {
  const char* bytes = tokenText;
  const unsigned length = tokenText.getLength();
  plain.reserve(plain.getLength() + length + 1);
  bool atTokenStart = true;
  // Blanks are written late, just before the next token, so that a joiner can still cancel one:
  // "foo \~ \? , bar " gives "foo, bar".
  bool needBlank = false;
  int depth = 0;  // 0 outside groups, 1 in a group's first form, 2 in later forms
  for (unsigned i = 0; i < length; ++i) {
    const char c = bytes[i];
    if (c == ' ') {
      atTokenStart = true;
      continue;
    }
    if (c == '\\' && atTokenStart && i + 1 < length) {
      const char marker = bytes[i + 1];
      if (depth == 0 && marker == '{') {
        depth = 1;
        ++i;
        continue;
      }
      // In "\{ ran \{ run \} " the second opener moves depth to 2, so only "ran" is copied.
      if (depth == 1 && (marker == '{' || marker == '}')) {
        depth = marker == '{' ? 2 : 0;
        ++i;
        continue;
      }
      if (depth == 2) {
        if (marker == '}') {
          depth = 0;
          ++i;
        }
        continue;
      }
      if (marker == '~' || marker == '?') {
        if (marker == '~') needBlank = false;
        ++i;
        continue;
      }
    }
    if (depth == 2) continue;
    if (atTokenStart && needBlank) plain += ' ';
    plain += c;
    atTokenStart = false;
    needBlank = true;
  }
}
