#include "capi/query/CQXSearchBoxQuery.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

#include "capi/base/CommandValue.h"
#include "capi/base/EQXAPIException.h"

using BRSearchUtil::String;
using Op = CQXLocalizedQuery::QueryOperator;

namespace {

// Field names are names, not words of the text: typed and given ones are
// lowered by the same rule whatever the query's language, one under which
// ASCII letters lower one by one.
String lowerName(const String& name) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(name, static_cast<int32_t>(name.getLength())));
  unicode.toLower(icu::Locale::getRoot());
  std::string lowered;
  unicode.toUTF8String(lowered);
  String result;
  result.assign(lowered.data(), static_cast<unsigned>(lowered.size()));
  return result;
}

}  // namespace

CQXSearchBoxQuery::CQXSearchBoxQuery(const String& userQuery, const String& searchField,
                                     CQXTokenizerConfig::Language queryLocale, int reserved,
                                     bool lowerCaseTerms, bool lowerCasePhrases,
                                     bool caseInsensitiveFields)
    : CQXBaseQuery(queryLocale),
      searchField(searchField),
      userQuery(userQuery),
      lowerCaseTerms(lowerCaseTerms),
      lowerCasePhrases(lowerCasePhrases),
      caseInsensitiveFields(caseInsensitiveFields),
      localizedQuery(CQXLocalizedQuery::getLocalizedQuery(queryLocale)),
      reserved(reserved),
      fields(std::make_shared<FieldTables>()) {
  CommandValue::check(searchField, CommandValue::WORD, "Search field");
  // A control byte would reach the command inside a quoted phrase. The text
  // is the user's, so it is refused as a syntax error of the text.
  if (!CommandValue::isAllowed(userQuery, CommandValue::TEXT)) {
    try {
      CommandValue::check(userQuery, CommandValue::TEXT, "User query");
    } catch (const EQXIllegalArgumentException& refused) {
      throw EQXSyntaxException(refused.getMessage());
    }
  }
  tokenize(userQuery, tokens);
  classifyTokens();
}

CQXSearchBoxQuery::CQXSearchBoxQuery(const CQXSearchBoxQuery& other) = default;

CQXSearchBoxQuery::CQXSearchBoxQuery(const CQXSearchBoxQuery& other, size_t first, size_t last)
    : CQXBaseQuery(other),
      searchField(other.searchField),
      userQuery(other.userQuery),
      tokens(other.tokens.begin() + static_cast<std::ptrdiff_t>(first),
             other.tokens.begin() + static_cast<std::ptrdiff_t>(last)),
      mergeAdjacentWords(other.mergeAdjacentWords),
      addStems(other.addStems),
      lowerCaseTerms(other.lowerCaseTerms),
      lowerCasePhrases(other.lowerCasePhrases),
      caseInsensitiveFields(other.caseInsensitiveFields),
      parseMode(other.parseMode),
      bagOfWordsStrategy(other.bagOfWordsStrategy),
      defaultNearSpacing(other.defaultNearSpacing),
      sentenceSpacing(other.sentenceSpacing),
      paragraphSpacing(other.paragraphSpacing),
      localizedQuery(other.localizedQuery),
      reserved(other.reserved),
      hasFieldColon(other.hasFieldColon),
      namesSearchableField(other.namesSearchableField),
      fields(other.fields) {}

CQXSearchBoxQuery::~CQXSearchBoxQuery() = default;

String CQXSearchBoxQuery::getMainStatement() {
  String statement;
  switch (parseMode) {
    case PREFIX_SYNTAX:
      statement = buildPrefixStatement();
      break;
    case OPERATOR_SYNTAX:
      statement = buildOperatorStatement();
      break;
    case BAG_OF_WORDS:
      statement = buildBagOfWordsStatement();
      break;
    default:
      throw EQXSyntaxException("Internal error in getMainStatement");
  }
  if (statement.getLength() == 0) throw EQXSyntaxException("Empty query");
  return statement;
}

bool CQXSearchBoxQuery::fieldsEnabled() const {
  return !fields->searchableFields.empty() && hasFieldColon;
}

bool CQXSearchBoxQuery::startsFieldName(size_t position) const {
  return position + 1 < tokens.size() && tokens[position + 1].isKind(CQXLocalizedQuery::OP_COLON);
}

String CQXSearchBoxQuery::fieldNameOf(const CQXQueryToken& token) const {
  return tableName(token.getText());
}

String CQXSearchBoxQuery::tableName(const String& name) const {
  return caseInsensitiveFields ? lowerName(name) : name;
}

CQXQueryTermOrPhrase CQXSearchBoxQuery::newTerm() const {
  return CQXQueryTermOrPhrase(hasFlag(SPELLCORRECT), hasFlag(NORM), hasFlag(RELATED));
}

String CQXSearchBoxQuery::takeField(size_t& position, CQXQueryTermOrPhrase& term) const {
  if (!fieldsEnabled() || !startsFieldName(position)) return searchField;
  const String name = fieldNameOf(tokens[position]);
  const auto alias = fields->aliasToField.find(name);
  if (alias == fields->aliasToField.end()) return searchField;
  term.setExact(fields->exactMatchAliases.count(name) != 0);
  position += 2;
  return alias->second;
}

CQXSearchBoxQuery::FieldTables& CQXSearchBoxQuery::editFields() {
  if (fields.use_count() > 1) fields = std::make_shared<FieldTables>(*fields);
  return *fields;
}

void CQXSearchBoxQuery::setFieldAliases(const String& field, const StringSet& aliases) {
  CommandValue::check(field, CommandValue::WORD, "Field name");
  StringSet given;
  for (const String& alias : aliases) given.insert(tableName(alias));
  FieldTables& tables = editFields();
  if (tables.searchableFields.count(field) != 0) {
    for (const String& old : tables.fieldToAliases[field]) {
      tables.aliasToField.erase(old);
      tables.exactMatchAliases.erase(old);
    }
  }
  tables.searchableFields.insert(field);
  tables.fieldToAliases[field] = given;
  for (const String& alias : given) {
    if (parseMode == BAG_OF_WORDS && tables.queryFieldNames.count(alias) != 0) {
      parseMode = OPERATOR_SYNTAX;
      namesSearchableField = true;
    }
    tables.aliasToField[alias] = field;
  }
}

const CQXSearchBoxQuery::StringSet& CQXSearchBoxQuery::getFieldAliases(const String& field) {
  const auto known = fields->fieldToAliases.find(field);
  if (known != fields->fieldToAliases.end()) return known->second;
  return editFields().fieldToAliases[field];
}

void CQXSearchBoxQuery::setExactMatchAliases(const StringSet& aliases) {
  StringSet given;
  for (const String& alias : aliases) {
    const String name = tableName(alias);
    if (fields->aliasToField.count(name) == 0) {
      throw EQXIllegalArgumentException("Field " + name + " is not field-searchable" +
                                        " and so cannot be used");
    }
    given.insert(name);
  }
  editFields().exactMatchAliases = std::move(given);
}

void CQXSearchBoxQuery::clearSearchableFields() {
  FieldTables& tables = editFields();
  tables.searchableFields.clear();
  tables.exactMatchAliases.clear();
  tables.fieldToAliases.clear();
  tables.aliasToField.clear();
}
