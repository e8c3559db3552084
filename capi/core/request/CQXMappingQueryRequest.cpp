/*
 * Lists mapping entries by turning a small Query record into one command and parsing the reply
 * into a query response. The public list methods only fill in the record; they all meet in run,
 * which builds the command, prepares the response and sends. Range, time-out and custom-only
 * settings live in the request and therefore apply to every later list.
 */
#include "capi/core/request/CQXMappingQueryRequest.h"

#include "capi/base/CommandValue.h"
#include "capi/core/CQXMappingDocSet.h"
#include "capi/core/request/CQXAdminExchange.h"
#include "capi/core/response/CQXMappingQueryResponseParser.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"
#include "capi/util/CQXTokenizerConfig.h"

using BRSearchUtil::String;

namespace {

constexpr const char* kDefaultLanguageCode = "--";

// The token-stream text of a value, which writes '"', '&' and '<' as
// entities, so the value cannot end its quotes.
String tokenText(const String& value, CQXTokenizerConfig::Language language) {
  // The language chosen here shapes the token text, so the same value can yield different clauses
  // under different language codes.
  CQXTokenizerConfig config(language, CQXTokenizerConfig::UTF_8, CQXTokenizerConfig::PLAINTEXT);
  CQXBufferTokenSource source(value, value.getLength());
  CQXTokenizer tokenizer(config, source, false);
  String text;
  tokenizer.getTokenText(text);
  return text;
}

// The prefix carries the operator with its blanks: " AND EXACT " and field "input" give ` AND
// EXACT input:"..."`. Only the value is tokenized; prefix and field are written as they stand and
// must come from constants.
void appendQuoted(String& command, const char* prefix, const String& field, const String& value,
                  CQXTokenizerConfig::Language language) {
  command += prefix;
  command += field;
  command += ":\"";
  command += tokenText(value, language);
  command += '"';
}

}  // namespace

void CQXMappingQueryRequest::setResultLowerBound(int lower) {
  resultsRangeFormat.setLower(lower);
  // The flag only decides whether the range is written; PRINT FIELDS * is sent in either case.
  printFlag = true;
}

void CQXMappingQueryRequest::setResultUpperBound(int upper) {
  resultsRangeFormat.setUpper(upper);
  printFlag = true;
}

void CQXMappingQueryRequest::setServerTimeout(unsigned seconds) {
  serverTimeout = seconds;
  // A separate flag lets a time-out of 0 be sent, which the value alone could not tell from "not
  // set".
  timeoutFlag = true;
}

String CQXMappingQueryRequest::buildCommand(const Query& query) const {
  // The type goes into the command unquoted and so must be a single word; the other three are
  // tokenized and quoted, which allows blanks in them.
  CommandValue::check(query.type, CommandValue::WORD, "Mapping type");
  CommandValue::check(query.keyValue, CommandValue::TEXT, "Mapping input");
  CommandValue::check(query.extraValue, CommandValue::TEXT, "Mapping target");
  CommandValue::check(query.nameSpace, CommandValue::TEXT, "Mapping namespace");
  const auto language = CQXTokenizerConfig::getLanguageFromCode(query.languageCode);
  String command = String("COLLECTION mappings @type:") + query.type;
  if (!query.keyValue.blank()) {
    appendQuoted(command, " AND EXACT ", query.keyField, query.keyValue, language);
  }
  // Searches the same field as the key value but without EXACT, so the two clauses narrow each
  // other.
  if (!query.extraValue.blank()) {
    appendQuoted(command, " AND ", query.keyField, query.extraValue, language);
  }
  if (!query.nameSpace.blank()) {
    appendQuoted(command, " AND EXACT ", "namespace", query.nameSpace, language);
  }
  if (customOnly) command += " AND custom:true";
  // The time-out has to be added before PRINT to keep the clause order. With type "bestbet", blank
  // values and a time-out of 5 the command is "COLLECTION mappings @type:bestbet timeout 5 PRINT
  // FIELDS *".
  if (timeoutFlag) command += String(" timeout ") + String(serverTimeout);
  command += " PRINT FIELDS *";
  if (printFlag) command += resultsRangeFormat.toString();
  return command;
}

std::unique_ptr<IQXQueryResponse> CQXMappingQueryRequest::run(const Query& query) {
  // Built first, so that a refused value throws before a response exists or anything is sent.
  const String command = buildCommand(query);
  auto response = std::make_unique<CQXQueryResponse>(std::make_unique<CQXMappingDocSet>());
  CQXMappingQueryResponseParser parser(*response);
  sendCommand(*connection, command, parser);
  return response;
}

std::unique_ptr<IQXQueryResponse> CQXMappingQueryRequest::listMappings(const String& type,
                                                                       const String& input,
                                                                       const String& nameSpace,
                                                                       const String& languageCode) {
  // The initializers follow the member order of Query. The empty extra value drops the clause
  // without EXACT.
  return run({type, "input", input, "", nameSpace, languageCode});
}

std::unique_ptr<IQXQueryResponse> CQXMappingQueryRequest::listMappings(const String& type,
                                                                       const String& input,
                                                                       const String& nameSpace) {
  return listMappings(type, input, nameSpace, kDefaultLanguageCode);
}

std::unique_ptr<IQXQueryResponse> CQXMappingQueryRequest::listBestBetMappingsByTarget(
    const String& id, const String& type, const String& nameSpace, const String& languageCode) {
  // The type parameter is that of the target document; the mapping type is fixed to "bestbet". For
  // id "42" and type "doc" the output field is asked for EXACT "42" and also for "doc 42", both
  // before tokenizing.
  return run({"bestbet", "output", id, type + " " + id, nameSpace, languageCode});
}

std::unique_ptr<IQXQueryResponse> CQXMappingQueryRequest::listBestBetMappingsByTarget(
    const String& id, const String& type, const String& nameSpace) {
  return listBestBetMappingsByTarget(id, type, nameSpace, kDefaultLanguageCode);
}
