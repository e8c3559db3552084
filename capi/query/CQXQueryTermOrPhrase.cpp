/*
 * Collects the words, wildcards and stem forms of one term and then writes them for a given field.
 * The order of the calls matters: a second word turns the term into a phrase, and that or a
 * wildcard ends stemming for good.
 */
#include "capi/query/CQXQueryTermOrPhrase.h"

using BRSearchUtil::String;

void CQXQueryTermOrPhrase::addWord(const String& word, bool punctuation) {
  // Tests hasWord and not the length of text, since a leading wildcard may already be there: the
  // star followed by "car" must give "*car" without a blank.
  if (!hasWord) {
    text += word;
    hasWord = true;
    punctuationWord = punctuation;
    return;
  }
  text += ' ';
  text += word;
  isPhrase = true;
  stemmable = false;
}

void CQXQueryTermOrPhrase::addWildcard() {
  text += '*';
  stemmable = false;
}

void CQXQueryTermOrPhrase::addStems(const String& stemForms) {
  // Forms are appended as they come and toString splits them at blanks, so stemForms must bring
  // its own separators.
  if (stemmable) stems += stemForms;
}

String CQXQueryTermOrPhrase::getFieldText(const String& field) const {
  String out;
  if (isPhrase) {
    appendPhrase(out, field);
  } else {
    appendSingleWord(out, field);
  }
  return out;
}

void CQXQueryTermOrPhrase::appendSingleWord(String& out, const String& field) const {
  // Counts the brackets to close. With spell correction and normalisation on, "car" in field f
  // becomes "SPELLCORRECT (NORM (f:car))".
  unsigned opened = 0;
  for (const auto& [on, word] : {std::pair{spellCorrect, "SPELLCORRECT ("},
                                 std::pair{norm, "NORM ("}, std::pair{related, "RELATED ("}}) {
    if (!on) continue;
    out += word;
    ++opened;
  }
  if (exact) out += "EXACT ";
  out += field;
  out += ':';
  if (punctuationWord) out += '"';
  out += text;
  if (punctuationWord) out += '"';
  for (; opened > 0; --opened) out += ')';
}

// Phrases carry no spell correction and no normalisation.
void CQXQueryTermOrPhrase::appendPhrase(String& out, const String& field) const {
  if (related) out += "RELATED (";
  if (exact) out += "EXACT ";
  out += field;
  out += ":\"";
  out += text;
  out += '"';
  if (related) out += ')';
}

String CQXQueryTermOrPhrase::toString(const String& field) const {
  // An empty text and a lone star ask whether the field has a value, so they are answered before
  // any field text is written.
  if (text.getLength() == 0) return "null";
  if (text == "*") return "not null";
  if (!stemmable || stems.getLength() == 0) return getFieldText(field);
  // Field f, text "cars" and the stem form "car" give "(f:cars or f:car)". The modifiers wrap only
  // the first form; the stem forms take just EXACT.
  String out = "(";
  out += getFieldText(field);
  BRSearchUtil::FieldCursor pieces(stems, ' ');
  for (; !pieces.atEnd(); pieces.next()) {
    out += " or ";
    if (exact) out += "EXACT ";
    out += field;
    out += ':';
    out += pieces.getField();
  }
  out += ')';
  return out;
}
