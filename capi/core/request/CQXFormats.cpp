/*
 * Builds query clauses from stored options; three of the formats give an empty string while unset,
 * but the KWIC clause is always written, as its window has a default.
 */
#include "capi/core/request/CQXFormats.h"

using BRSearchUtil::String;

String CQXLexSortFormat::toString() const {
  if (field.getLength() == 0) return String();
  String text(" LEXRANK ");
  text += field;
  text += ":\"";
  text += locale;
  text += "\" ";
  text += String(numTokens);
  // This blank stays when ascending adds its own: field "title", locale "en" and 3 tokens end in
  // "3  ASCENDING" with two blanks.
  text += ' ';
  if (ascending) text += " ASCENDING";
  return text;
}

void CQXLexSortFormat::set(const String& sortField, const String& sortLocale, int tokens,
                           bool isAscending) {
  field = sortField;
  locale = sortLocale;
  numTokens = tokens;
  ascending = isAscending;
}

String CQXFieldsFormat::toString() const {
  // Without a field, a terms count is dropped too.
  if (fields.empty()) return String();
  String text(" FIELDS ");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) text += ',';
    text += fields[i];
  }
  if (termsCount != 0) {
    text += " TERMS ";
    text += String(termsCount);
  }
  return text;
}

String CQXResultsRangeFormat::toString() const {
  if (lower == NOT_SET && upper == NOT_SET) return String();
  String text(" results[");
  // An upper end alone is written without a dash: 10 gives "results[10]", while a lower end of 5
  // alone gives "results[5-]".
  if (lower == NOT_SET) {
    text += String(upper);
  } else if (upper == NOT_SET) {
    text += String(lower);
    text += '-';
  } else {
    text += String(lower);
    text += '-';
    text += String(upper);
  }
  text += ']';
  return text;
}

String CQXKWICFormat::toString() const { return " KWIC " + String(contextWindowSize); }
