#include "capi/query/CQXTermQuery.h"

#include "capi/base/CommandValue.h"

using BRSearchUtil::String;
using Language = CQXTokenizerConfig::Language;

namespace {

// The modifiers a term writes, outermost first.
constexpr CQXBaseQuery::QXModifiedQueryType kModifiers[] = {
    CQXBaseQuery::SPELLCORRECT, CQXBaseQuery::NORM, CQXBaseQuery::RELATED};

// Checked before anything is tokenized.
String checkedFieldName(const String& fieldName) {
  CommandValue::check(fieldName, CommandValue::WORD, "Field name");
  return fieldName;
}

}  // namespace

CQXTermQuery::CQXTermQuery(const String& fieldName, const String& value, Language language)
    : CQXTermQuery(String(), fieldName, value, language) {}

CQXTermQuery::CQXTermQuery(const String& prefix, const String& fieldName, const String& value,
                           Language language)
    : CQXBaseQuery(language), prefix(prefix), fieldName(fieldName) {
  CommandValue::check(fieldName, CommandValue::WORD, "Field name");
  CommandValue::check(value, CommandValue::TEXT, "Term");
  tokenText = CQXBaseQuery::getTokenText(value);
}

String CQXTermQuery::getMainStatement() {
  String text = prefix;
  unsigned opened = 0;
  if (prefix.getLength() != 0) {
    text += " ";
  } else {
    for (auto modifier : kModifiers) {
      if (!hasFlag(modifier)) continue;
      text += getModifierName(modifier);
      text += " (";
      ++opened;
    }
  }
  text += fieldName + ":\"" + tokenText + "\"";
  for (unsigned i = 0; i < opened; ++i) text += ")";
  return text;
}

CQXEntireFieldQuery::CQXEntireFieldQuery(const String& fieldName, const String& value,
                                         Language language)
    : CQXTermQuery("ENTIRE", fieldName, value, language) {}

CQXFieldNameQuery::CQXFieldNameQuery(const String& fieldName)
    : CQXTermQuery("@fields", checkedFieldName(fieldName), CQXLocalizedQuery::DEFAULT_LANGUAGE) {}
