#include "capi/query/CQXBooleanQuery.h"

using BRSearchUtil::String;

namespace {

// Indexed by boolean type.
constexpr const char* kTypeWords[] = {"AND", "OR", "OR", "AND NOT", "BONUS"};

}  // namespace

CQXBooleanQuery::CQXBooleanQuery(int type)
    : CQXBaseQuery(CQXLocalizedQuery::DEFAULT_LANGUAGE), type(type) {}

CQXBooleanQuery::~CQXBooleanQuery() {
  if (getOwnsSubqueries()) return;
  for (auto& clause : clauses) {
    [[maybe_unused]] IQXQuery* kept = clause.release();
  }
}

const char* CQXBooleanQuery::getTypeWord(int type) {
  if (type < 0 || type >= static_cast<int>(std::size(kTypeWords))) {
    return "ERROR: UNKNOWN BOOLEAN QUERY TYPE";
  }
  return kTypeWords[type];
}

void CQXBooleanQuery::addClause(IQXQuery* query) {
  if (query) clauses.emplace_back(query);
}

void CQXBooleanQuery::addClause(std::unique_ptr<IQXQuery> query) {
  if (query) clauses.push_back(std::move(query));
}

String CQXBooleanQuery::clauseText(IQXQuery& clause) {
  String text = clause.getQueryString();
  return text.getLength() == 0 ? String("null") : text;
}

String CQXBooleanQuery::getMainStatement() {
  if (clauses.empty()) return String();
  if (clauses.size() == 1) return clauses.front()->getQueryString();
  const String separator = String(" ") + getTypeWord(type) + " ";
  String text;
  for (size_t i = 0; i < clauses.size(); ++i) {
    if (i > 0) text += separator;
    text += "(" + clauseText(*clauses[i]) + ")";
  }
  return text;
}

String CQXBooleanQuery::getUserQuery() {
  if (clauses.empty()) return String();
  if (clauses.size() == 1) return clauses.front()->getUserQuery();
  const String separator = String(" ") + getTypeWord(type) + " ";
  String text;
  for (const auto& clause : clauses) {
    const String next = clause->getUserQuery();
    if (text.getLength() != 0 && next.getLength() != 0) text += separator;
    text += next;
  }
  return text;
}

void CQXBooleanQuery::setFlag(QXModifiedQueryType flagType, bool on) {
  CQXBaseQuery::setFlag(flagType, on);
  for (const auto& clause : clauses) {
    if (auto* base = dynamic_cast<CQXBaseQuery*>(clause.get())) base->setFlag(flagType, on);
  }
}
