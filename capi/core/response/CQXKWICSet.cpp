/*
 * Collects the excerpts of one document and finds them by field or token. Adding an excerpt also
 * records its field and tokens in two sets. Highlighting a whole field gathers the tokens of that
 * field's excerpts and runs the same highlighter over the document's reply text.
 */
#include "capi/core/response/CQXKWICSet.h"

#include <algorithm>

#include "capi/core/CQXDoc.h"

using BRSearchUtil::String;

std::vector<IQXKWIC*> CQXKWICSet::getKWICsForField(const String& name) const {
  std::vector<IQXKWIC*> found;
  for (const auto& kwic : kwics) {
    if (kwic->getField() == name) found.push_back(kwic.get());
  }
  return found;
}

std::vector<IQXKWIC*> CQXKWICSet::getKWICsForToken(const String& token) const {
  std::vector<IQXKWIC*> found;
  for (const auto& kwic : kwics) {
    const auto& list = kwic->tokenList();
    if (std::find(list.begin(), list.end(), token) != list.end()) found.push_back(kwic.get());
  }
  return found;
}

std::vector<IQXKWIC*> CQXKWICSet::getKWICs() const {
  std::vector<IQXKWIC*> all;
  all.reserve(kwics.size());
  for (const auto& kwic : kwics) all.push_back(kwic.get());
  return all;
}

String CQXKWICSet::highlightFieldInDoc(const IQXDoc& doc, const String& fieldName,
                                       const String& startTag, const String& endTag) const {
  std::vector<String> terms;
  for (const auto& kwic : kwics) {
    if (kwic->getField() != fieldName) continue;
    const auto& list = kwic->tokenList();
    terms.insert(terms.end(), list.begin(), list.end());
  }
  // Excerpts of one field often share tokens; each is needed once, as the highlighter only asks
  // whether a word is among them.
  std::sort(terms.begin(), terms.end());
  terms.erase(std::unique(terms.begin(), terms.end()), terms.end());

  const auto* replyDoc = dynamic_cast<const CQXDoc*>(&doc);
  if (replyDoc == nullptr) return String();
  const String text = replyDoc->getResponseFieldText(fieldName);
  String escaped;
  // The highlighter compares words in escaped form, so the field text is escaped first.
  appendEscapedText(escaped, text, text.getLength());
  String out;
  highlightTokenText(escaped, terms, startTag, endTag, out);
  return out;
}

// The excerpt must be complete by now: tokens added to it later would be missing from the matching
// tokens. Both sets are filled before the move, which leaves the pointer null.
void CQXKWICSet::addKWIC(std::unique_ptr<CQXKWIC> kwic) {
  fields.insert(kwic->getField());
  for (const String& token : kwic->tokenList()) tokens.insert(token);
  kwics.push_back(std::move(kwic));
}
