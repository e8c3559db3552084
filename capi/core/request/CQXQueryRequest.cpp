/*
 * Collects the settings of a query request, then renders them as one command and sends it. Setters
 * check names before storing them and raise flags that decide which clauses appear. execute runs
 * buildRequestString and then sendQueryString, both virtual, so a subclass can replace either
 * step. Building does not alter the settings, so a request can be executed repeatedly, and
 * analyses, log entries and alias entries add up between calls.
 */
#include "capi/core/request/CQXQueryRequest.h"

#include <unicode/locid.h>

#include "capi/base/CommandValue.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/CQXDocSet.h"
#include "capi/core/connection/CQXRequestSender.h"
#include "capi/core/connection/CQXStringReader.h"
#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "capi/core/response/CQXQueryResponseParser.h"
#include "capi/query/IQXAnalysis.h"
#include "capi/query/IQXQuery.h"

using BRSearchUtil::String;

namespace {

// Whether ICU can make a locale of the first three words: language,
// country and variant.
bool isKnownLocale(const String& locale) {
  std::vector<String> parts;
  BRSearchUtil::FieldCursor(locale, ' ').collectFields(parts);
  // Missing words become null pointers: "en US" gives "en", "US" and null, and words after the
  // third are ignored. The pointers refer into parts, which must stay alive and unchanged while
  // the locale is made.
  auto part = [&](std::size_t i) -> const char* {
    return i < parts.size() ? static_cast<const char*>(parts[i]) : nullptr;
  };
  const icu::Locale icuLocale(part(0), part(1), part(2));
  return !icuLocale.isBogus();
}

}  // namespace

CQXQueryRequest::CQXQueryRequest(IQXConnection* connection, IQXQuery* query)
    : query(query), connection(connection) {}

CQXQueryRequest::~CQXQueryRequest() = default;

void CQXQueryRequest::addResultField(const String& field) {
  CommandValue::check(field, CommandValue::WORD, "Result field");
  fieldsFormat.addField(field);
  printFlag = true;
}

std::unique_ptr<IQXQueryResponse> CQXQueryRequest::execute() {
  String text;
  buildRequestString(text);
  return sendQueryString(text);
}

void CQXQueryRequest::setResultLowerBound(int lower) {
  resultsRangeFormat.setLower(lower);
  printFlag = true;
}

void CQXQueryRequest::setResultUpperBound(int upper) {
  resultsRangeFormat.setUpper(upper);
  printFlag = true;
}

// Like the range setters, this also switches on the PRINT clause, even when no result field was
// added.
void CQXQueryRequest::setMaxTermsPerField(unsigned count) {
  fieldsFormat.setTermsCount(count);
  printFlag = true;
}

void CQXQueryRequest::showKWICs(unsigned contextWindowSize) {
  // The other overload raises both flags; without them the window size would be stored but not
  // written.
  showKWICs();
  kwicFormat.setContextWindowSize(contextWindowSize);
}

void CQXQueryRequest::showKWICs() {
  kwicFlag = true;
  printFlag = true;
}

void CQXQueryRequest::addLogInfo(const String& key, const String& value) {
  // The attribute's constructor may refuse the key; it runs before the push, so the list then
  // stays as it was.
  logAttributes.push_back(std::make_unique<CQXLogAttribute>(key, value));
}

void CQXQueryRequest::setServerTimeout(unsigned timeout) {
  serverTimeoutFlag = true;
  serverTimeout = timeout;
}

void CQXQueryRequest::setFieldAlias(const String& aliasName) {
  CommandValue::check(aliasName, CommandValue::WORD, "Field alias name");
  fieldAliasName = aliasName;
}

void CQXQueryRequest::addFieldAliasEntry(const String& field, float weight) {
  CommandValue::check(field, CommandValue::WORD, "Field alias entry");
  // The two vectors run in parallel: entry i of one belongs to entry i of the other, so they must
  // grow together.
  aliasFields.push_back(field);
  aliasWeights.push_back(weight);
}

void CQXQueryRequest::setLexicographicalOrderBy(const String& field, const String& locale,
                                                int numTokens, bool ascending) {
  if (locale.blank()) throw EQXSyntaxException("Locale string cannot be blank");
  CommandValue::check(field, CommandValue::WORD, "Sort field");
  // The locale is checked as quoted text, not as a word, because blanks separate its parts. The
  // sort format is set only after all checks have passed.
  CommandValue::check(locale, CommandValue::QUOTED_TEXT, "Sort locale");
  if (!isKnownLocale(locale)) {
    throw EQXSyntaxException("Locale \"" + locale + "\" formatted improperly");
  }
  lexSortFormat.set(field, locale, numTokens, ascending);
}

void CQXQueryRequest::buildRequestString(String& text) {
  if (query == nullptr) throw EQXIllegalArgumentException("The query request has no query");
  // Replaces whatever the caller's string held; the later steps extend this text.
  text = query->getQueryString();
  appendFieldAlias(text);
  if (serverTimeoutFlag) text += " timeout " + String(serverTimeout);
  // Any analysis suppresses this clause, though the range can still appear in the PRINT clause.
  // With an upper bound of 9 and no analyses it adds " RESULTS 9".
  if (printFlag && resultsRangeFormat.getUpper() >= 0 && analyses.empty()) {
    text += " RESULTS " + String(resultsRangeFormat.getUpper());
  }
  text += lexSortFormat.toString();
  for (IQXAnalysis* analysis : analyses) {
    text += ' ';
    text += analysis->getAnalysisString();
    text += ' ';
  }
  appendPrintClause(text);
  appendLog(text);
}

// The alias clause stands in front of the query text.
void CQXQueryRequest::appendFieldAlias(String& text) const {
  // A name without entries, or entries without a name, writes nothing and raises no error.
  if (fieldAliasName.getLength() == 0 || aliasFields.empty() || aliasWeights.empty()) return;
  String clause(" ( FIELDALIAS ");
  clause += fieldAliasName;
  for (std::size_t i = 0; i < aliasFields.size(); ++i) {
    clause += ",[";
    // %G keeps six significant digits and drops trailing zeros. Alias "all" with title at 2.0 and
    // body at 0.5 gives " ( FIELDALIAS all,[2]title,[0.5]body ) ".
    clause += String(static_cast<double>(aliasWeights[i]), "%G");
    clause += ']';
    clause += aliasFields[i];
  }
  clause += " ) ";
  text = clause + text;
}

void CQXQueryRequest::appendPrintClause(String& text) const {
  // Excerpts are not lost by this return, since showKWICs raises printFlag together with kwicFlag.
  if (!printFlag) return;
  text += " PRINT ";
  text += fieldsFormat.toString();
  text += resultsRangeFormat.toString();
  if (kwicFlag) text += kwicFormat.toString();
}

// What the user typed is the last entry of every command, made anew for each
// one, so that a request sent again does not carry it twice.
void CQXQueryRequest::appendLog(String& text) const {
  const String userQuery = query->getUserQuery();
  if (logAttributes.empty() && userQuery.getLength() == 0) return;
  text += " <log>";
  for (const auto& attribute : logAttributes) text += attribute->toString();
  // Going through CQXLogAttribute turns typed line breaks into blanks and escapes markup, so the
  // user's text stays inside its element and on the command's line.
  if (userQuery.getLength() != 0) text += CQXLogAttribute("userQuery", userQuery).toString();
  text += "</log>";
}

std::unique_ptr<IQXQueryResponse> CQXQueryRequest::sendQueryString(const String& text) {
  // The cast gives null both for a null connection and for another implementation of the
  // interface, so both end in the exception below.
  auto* target = dynamic_cast<IQXConnectionImpl*>(connection);
  if (target == nullptr) {
    throw EQXIllegalArgumentException("The query request has no connection to send over");
  }
  auto response = std::make_unique<CQXQueryResponse>(std::make_unique<CQXDocSet>());
  CQXQueryResponseParser parser(response.get());
  // Must precede send, during which the parser handles the reply. The parser only borrows the
  // response, which this method still owns and frees if sending throws.
  parser.setRequestedAnalyses(analyses);
  CQXStringReader reader(text);
  CQXRequestSender(target, &reader, &parser).send();
  return response;
}
