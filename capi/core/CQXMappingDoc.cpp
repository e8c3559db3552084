#include "capi/core/CQXMappingDoc.h"

#include "capi/base/EQXAPIException.h"
#include "capi/core/CQXRequestTextFieldInstance.h"
#include "capi/core/DocSetXML.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"

using BRSearchUtil::String;

CQXMappingDoc::CQXMappingDoc(const String& type, const String& keyField, const String& nameSpace,
                             const String& languageCode)
    : languageCode(languageCode) {
  setType(type);
  setKeyField(keyField);
  setNameSpace(nameSpace);
  addResponseField(LANGUAGE_FIELD, 0, languageCode);
  addResponseField(CUSTOM_FIELD, 0, "true");
}

CQXMappingDoc::CQXMappingDoc(CQXDoc&& replyDoc) : CQXDoc(std::move(replyDoc)) {
  languageCode = getField(LANGUAGE_FIELD);
}

CQXDocKey CQXMappingDoc::getKey() const {
  return CQXDocKey(getType(), getKeyField(), getNameSpace());
}

void CQXMappingDoc::setPhraseField(const char* fieldName, const String& value,
                                   const char* emptyMessage) {
  const String trimmed = value.trimmed();
  if (trimmed.getLength() == 0) throw EQXIllegalArgumentException(emptyMessage);
  addPhrase(fieldName, trimmed, languageCode);
  findField<IQXFieldInstance>(fieldName)->setAddVariants(false);
}

void CQXMappingDoc::setKeyField(const String& value) {
  setPhraseField(KEY_FIELD, value, "Doc key field cannot be empty.");
}

void CQXMappingDoc::setNameSpace(const String& value) {
  setPhraseField(NAMESPACE_FIELD, value, "Doc nameSpace cannot be empty.");
}

void CQXMappingDoc::addMappingField(const String& name, const String& value, float weight,
                                    bool tokenize) {
  const String trimmed = checkedNameCharacters(name);
  if (!docsetxml::isXMLText(value)) {
    throw EQXIllegalArgumentException("Field " + name + " holds text that XML cannot carry");
  }
  // Raw values are never tokenized, so their language does not matter.
  const auto language = tokenize ? CQXTokenizerConfig::getLanguageFromCode(languageCode)
                                 : CQXTokenizerConfig::ENGLISH;
  addFieldBeside(
      std::make_unique<CQXMappingFieldInstance>(trimmed, value, language, weight, tokenize));
}

void CQXThesaurusDoc::addSynonym(const String& target, float weight) {
  addMappingField(TARGET_FIELD, target, weight, true);
}

void CQXBestBetDoc::addBestBetTarget(const String& id, const String& type, float weight) {
  const String checked = checkedType(type);
  CQXTokenizerConfig config(CQXTokenizerConfig::getLanguageFromCode(getLanguageCode()),
                            CQXTokenizerConfig::UTF_8, CQXTokenizerConfig::PLAINTEXT);
  CQXBufferTokenSource source(id, id.getLength());
  CQXTokenizer tokenizer(config, source, true);
  String tokenText;
  tokenizer.getPhraseTokenText(tokenText);
  addMappingField(TARGET_FIELD, checked + " " + tokenText, weight, false);
}
