#pragma once

#include "capi/core/CQXDoc.h"
#include "capi/core/IQXMappingDoc.h"

// The mapping document and its kinds. A new entry gets its type, its input
// ("input") and namespace ("namespace") as phrase fields without variants,
// and "language" and "custom" ("true") as plain text. An entry read back from
// a reply takes the reply document's fields over (the source is left empty).
//
// The key is (type, input, namespace); the <doc> element names the key
// fields "@type,namespace,input".
class CQXMappingDoc : public IQXMappingDoc, public CQXDoc {
 public:
  static constexpr const char* KEY_FIELD = "input";
  static constexpr const char* NAMESPACE_FIELD = "namespace";
  static constexpr const char* TARGET_FIELD = "output";
  static constexpr const char* LANGUAGE_FIELD = "language";
  static constexpr const char* CUSTOM_FIELD = "custom";

  // Throws EQXIllegalArgumentException for a bad type, a blank input or
  // namespace and an unknown language code.
  CQXMappingDoc(const String& type, const String& keyField, const String& nameSpace,
                const String& languageCode);
  explicit CQXMappingDoc(CQXDoc&& replyDoc);
  CQXMappingDoc() = default;

  CQXDocKey getKey() const override;
  String getKeyFieldNames() const override { return "@type,namespace,input"; }

  String getKeyField() const override { return getField(KEY_FIELD); }
  String getNameSpace() const override { return getField(NAMESPACE_FIELD); }
  String getKeyFieldName() const override { return KEY_FIELD; }
  String getNameSpaceFieldName() const override { return NAMESPACE_FIELD; }
  String getTargetFieldName() const override { return TARGET_FIELD; }
  void addSynonym(const String&, float) override {}
  void addSynonym(const String&) override {}
  void addBestBetTarget(const String&, const String&, float) override {}
  uint32_t getValue() const override { return 0; }
  uint32_t getDefaultValue() const override { return 0; }
  uint32_t getHardMin() const override { return 0; }
  uint32_t getHardMax() const override { return 0; }
  String getDescription() const override { return {}; }
  void setValue(uint32_t) override {}

  void setKeyField(const String& value);
  void setNameSpace(const String& value);

  // Adds a target beside those of the same name. Tokenized in the entry's
  // language, or written as it stands (token-stream text, a number, a value
  // from a reply). The name must follow the character rules of field names
  // and the value must be XML text.
  void addMappingField(const String& name, const String& value, float weight, bool tokenize);

 protected:
  const String& getLanguageCode() const { return languageCode; }

 private:
  void setPhraseField(const char* fieldName, const String& value, const char* emptyMessage);

  String languageCode;
};

// Aliases and related terms: targets are words, tokenized.
class CQXThesaurusDoc : public CQXMappingDoc {
 public:
  CQXThesaurusDoc(const String& type, const String& input, const String& nameSpace,
                  const String& languageCode)
      : CQXMappingDoc(type, input, nameSpace, languageCode) {}
  explicit CQXThesaurusDoc(CQXDoc&& replyDoc) : CQXMappingDoc(std::move(replyDoc)) {}

  void addSynonym(const String& target, float weight) override;
  void addSynonym(const String& target) override { addSynonym(target, 1.0f); }
};

class CQXAliasDoc : public CQXThesaurusDoc {
 public:
  CQXAliasDoc(const String& input, const String& nameSpace, const String& languageCode)
      : CQXThesaurusDoc("alias", input, nameSpace, languageCode) {}
  explicit CQXAliasDoc(CQXDoc&& replyDoc) : CQXThesaurusDoc(std::move(replyDoc)) {}
};

class CQXRelatedDoc : public CQXThesaurusDoc {
 public:
  CQXRelatedDoc(const String& input, const String& nameSpace, const String& languageCode)
      : CQXThesaurusDoc("related", input, nameSpace, languageCode) {}
  explicit CQXRelatedDoc(CQXDoc&& replyDoc) : CQXThesaurusDoc(std::move(replyDoc)) {}
};

// Best bets: each target is "type" and the token-stream text of the id as
// one phrase, written as it stands.
class CQXBestBetDoc : public CQXMappingDoc {
 public:
  CQXBestBetDoc(const String& input, const String& nameSpace, const String& languageCode)
      : CQXMappingDoc("bestbet", input, nameSpace, languageCode) {}
  explicit CQXBestBetDoc(CQXDoc&& replyDoc) : CQXMappingDoc(std::move(replyDoc)) {}

  // The type follows the rules of a document's type; tokenizer failures pass
  // on.
  void addBestBetTarget(const String& id, const String& type, float weight) override;
};
