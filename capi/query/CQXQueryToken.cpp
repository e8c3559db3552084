#include "capi/query/CQXQueryToken.h"

using BRSearchUtil::String;

namespace {

// The operator tables know these three characters by their entity texts.
String asTableText(const String& text) {
  if (text.getLength() != 1) return text;
  switch (text[0u]) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    default:
      return text;
  }
}

}  // namespace

CQXQueryToken::CQXQueryToken(const String& text, const String& lowerText, bool isPunctuation,
                             bool spaceBefore)
    : text(asTableText(text)),
      lowerText(asTableText(lowerText)),
      punctuation(isPunctuation),
      spaceBefore(spaceBefore) {}
