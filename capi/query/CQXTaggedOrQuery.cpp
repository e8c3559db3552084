#include "capi/query/CQXTaggedOrQuery.h"

#include <algorithm>
#include <cstdint>

#include "capi/base/CommandValue.h"

using BRSearchUtil::String;

namespace {

// Long tagged queries are built without repeated growth; the estimate is only
// a hint and is kept within reason.
constexpr uint64_t kMaxReserve = uint64_t{1} << 24;

}  // namespace

CQXTaggedOrQuery::CQXTaggedOrQuery(int capacity) : CQXBooleanQuery(TAGGED_OR_QUERY) {
  if (capacity < 1) return;
  reserveClauses(static_cast<size_t>(capacity));
  tags.reserve(static_cast<size_t>(capacity));
}

CQXTaggedOrQuery::~CQXTaggedOrQuery() = default;

void CQXTaggedOrQuery::addClause(IQXQuery* query) { addClause(query, String()); }

void CQXTaggedOrQuery::addClause(std::unique_ptr<IQXQuery> query) {
  addClause(std::move(query), String());
}

void CQXTaggedOrQuery::addClause(IQXQuery* query, const String& tag) {
  CommandValue::check(tag, CommandValue::WORD, "Tag");
  if (!query) return;
  CQXBooleanQuery::addClause(query);
  tags.push_back(tag);
}

void CQXTaggedOrQuery::addClause(std::unique_ptr<IQXQuery> query, const String& tag) {
  CommandValue::check(tag, CommandValue::WORD, "Tag");
  if (!query) return;
  CQXBooleanQuery::addClause(std::move(query));
  tags.push_back(tag);
}

String CQXTaggedOrQuery::getMainStatement() {
  const auto& clauses = getClauses();
  if (clauses.empty()) return String();
  String text;
  for (size_t i = 0; i < clauses.size(); ++i) {
    text += "(" + clauseText(*clauses[i]) + ")";
    if (tags[i].getLength() != 0) text += " TAG " + tags[i];
    if (i + 1 < clauses.size()) text += " OR ";
    if (i == 0) {
      const uint64_t estimate = uint64_t{clauses.size()} * text.getLength() * 2;
      text.reserve(static_cast<unsigned>(std::min(estimate, kMaxReserve)));
    }
  }
  if (clauses.size() == 1) text += " OR null";
  return text;
}
