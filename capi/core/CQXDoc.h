#pragma once

#include <map>
#include <memory>

#include "capi/core/IQXDoc.h"
#include "capi/core/IQXFieldInstance.h"

class CQXExternalFieldInstance;

// The document of the index. Its fields are kept by name in byte order and
// written in that order; a name may occur more than once (the targets of a
// mapping document, the number and the text of a reply field), in the order
// added. The document owns its fields.
//
// Field names are stored trimmed and must match the name rules below; the
// key fields "@id" and "@type" change only through setId and setType. Every
// add replaces the fields of that name; a blank value adds nothing. A text
// field read back from a reply sits beside a number of the same name, so both
// stay readable.
class CQXDoc : public virtual IQXDoc {
 public:
  static constexpr const char* ID_FIELD = "@id";
  static constexpr const char* TYPE_FIELD = "@type";
  static constexpr const char* FIELDS_FIELD = "@fields";

  CQXDoc() = default;
  // Takes the fields, tags, summary names, partition and node of a document
  // read from a reply; the source is left without fields.
  CQXDoc(CQXDoc&& replyDoc) noexcept;
  CQXDoc(const CQXDoc&) = delete;
  CQXDoc& operator=(const CQXDoc&) = delete;
  ~CQXDoc() override;

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;

  String getId() const override { return getField(ID_FIELD); }
  String getType() const override { return getField(TYPE_FIELD); }
  CQXDocKey getKey() const override { return CQXDocKey(getId(), getType()); }

  void removeField(const String& name) override;
  bool fieldExists(const String& name) const override;
  bool fieldIsNumeric(const String& name) const override;
  bool fieldIsInt32Numeric(const String& name) const override;
  bool fieldIsFloatNumeric(const String& name) const override;
  bool fieldIsInt32MMapNumeric(const String& name) const override;
  bool fieldIsFloatMMapNumeric(const String& name) const override;
  String getField(const String& name) const override;

  void addTokens(const String& name, const String& rawTokenString,
                 const String& languageCode) override;
  void addTokens(const String& name, const String& rawTokenString) override;
  void appendTokens(const String& name, const String& rawTokenString) override;
  void setLanguage(const String& name, const String& languageCode) override;
  void addPhrase(const String& name, const String& rawTokenString,
                 const String& languageCode) override;
  void appendPhrase(const String& name, const String& rawTokenString) override;
  void addExternalTokens(const String& name, const String& fileName,
                         const String& languageCode) override;
  void addExternalTokens(const String& name, const String& fileName) override;
  void summarize(const String& destFieldName, const String& sourceFieldName,
                 int32_t maxLen) override;
  String getSummary(const String& name) override;
  String getExternalFilePath(const String& name) const override;
  std::vector<String> getFieldNames() const override;

  void setNumericField(const String& name, float value) override;
  float getNumericField(const String& name) const override;
  void setFloatNumericField(const String& name, float value) override;
  void setFloatMMapNumericField(const String& name, float value) override;
  float getFloatNumericField(const String& name) const override;
  void setInt32NumericField(const String& name, int32_t value) override;
  int32_t getInt32NumericField(const String& name) const override;
  void setInt32MMapNumericField(const String& name, int32_t value) override;
  void removeFieldFromServer(const String& name) override;

  const std::set<String>& getTags() const override { return tags; }
  int32_t getPartitionID() const override { return partitionID; }
  String getNodeName() const override { return nodeName; }
  void setPartitionID(int32_t id) override { partitionID = id; }
  void setNodeName(const String& name) override { nodeName = name; }

  // The id is trimmed and must not be empty, nor hold a control byte or
  // anything XML cannot carry; it is stored as a literal field.
  virtual void setId(const String& id);
  // The type is trimmed and must be a non-empty run of ASCII letters and
  // digits (checkedType).
  virtual void setType(const String& type);
  // The stored token-stream text of a reply field; empty when missing or
  // when the field is a number without text. Throws EQXDocFormatException
  // when the field is text that was not read from a reply.
  virtual String getResponseFieldText(const String& name) const;
  // Stores a field read from a reply. The name must follow the character
  // rules of field names (key names allowed) and the text must be XML text;
  // a blank name or text adds nothing.
  virtual void addResponseField(const String& name, int32_t fieldType, const String& text);
  virtual bool hasTag(const String& tag) const { return tags.count(tag) != 0; }
  virtual void addTag(const String& tag) { tags.insert(tag); }
  // The names of the key fields, as the <doc> element's key attribute.
  virtual String getKeyFieldNames() const { return "@id,@type"; }

  // Throws EQXIllegalArgumentException unless the trimmed name is a field
  // name that callers may set: first character a-z, A-Z, '@', '/' or '*',
  // then also digits, '_', '.' and '-', and not a key field.
  static void validateFieldName(const String& name);
  // The trimmed type, or EQXIllegalArgumentException.
  static String checkedType(const String& type);

 protected:
  // The trimmed name after the character rules (not the key rule).
  static String checkedNameCharacters(const String& name);
  // Adds a field after any fields of the same name.
  void addFieldBeside(std::unique_ptr<IQXFieldInstance> field);
  // The first field of the name that is of the given kind, or null.
  template <typename Kind>
  Kind* findField(const String& name) const;

 private:
  using FieldMap = std::multimap<String, std::unique_ptr<IQXFieldInstance>>;
  enum class Replace { ALL, KEEP_NUMBERS };

  // The trimmed name after validateFieldName and the summary guard.
  String checkedNewName(const String& name) const;
  void guardSummary(const String& trimmedName, const String& name) const;
  void replaceField(std::unique_ptr<IQXFieldInstance> field, Replace mode = Replace::ALL);
  void eraseFields(const String& trimmedName, Replace mode);
  void addText(const String& name, const String& raw, const String& languageCode, bool isPhrase);
  void appendText(const String& name, const String& raw, bool isPhrase);
  CQXExternalFieldInstance& externalField(const String& name) const;
  void writeFields(BRSearchUtil::StreamInterface& stream);

  FieldMap fields;
  std::set<String> tags;
  std::set<String> summaryFields;
  int32_t partitionID = 0;
  String nodeName;
};

template <typename Kind>
Kind* CQXDoc::findField(const String& name) const {
  const auto range = fields.equal_range(name.trimmed());
  for (auto it = range.first; it != range.second; ++it) {
    if (auto* field = dynamic_cast<Kind*>(it->second.get())) return field;
  }
  return nullptr;
}
