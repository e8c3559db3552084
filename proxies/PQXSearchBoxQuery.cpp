#include "proxies/PQXSearchBoxQuery.h"

#include "capi/APIFactory.h"
#include "capi/query/CQXSearchBoxQuery.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {

using basalt::search::String;

// Duplicates collapse; a null element throws XPNullPointerException.
CQXSearchBoxQuery::StringSet toSet(const std::vector<String>& strings) {
  CQXSearchBoxQuery::StringSet set;
  for (const auto& text : strings) set.insert(ToQXString(text));
  return set;
}

}  // namespace

PQXSearchBoxQuery::PQXSearchBoxQuery(const String& userQuery, const String& searchField,
                                     const String& queryLocale) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createSearchBoxQuery(holder, ToQXString(userQuery), ToQXString(searchField),
                                     ToQXString(queryLocale));
    Own(std::move(holder));
  });
}

PQXPinned<CQXSearchBoxQuery> PQXSearchBoxQuery::SearchBox() const {
  return PQXNarrowPeer<CQXSearchBoxQuery>(peer_.Get());
}

void PQXSearchBoxQuery::SetParseMode(int parseMode) {
  PQXGuarded(
      [&] { SearchBox()->setParseMode(static_cast<CQXSearchBoxQuery::ParseMode>(parseMode)); });
}

int PQXSearchBoxQuery::GetParseMode() {
  return PQXGuarded([&] { return static_cast<int>(SearchBox()->getParseMode()); });
}

void PQXSearchBoxQuery::ClearSearchableFields() {
  PQXGuarded([&] { SearchBox()->clearSearchableFields(); });
}

std::vector<String> PQXSearchBoxQuery::GetSearchableFields() {
  return PQXGuarded([&] { return MakeStringArray(SearchBox()->getSearchableFields()); });
}

void PQXSearchBoxQuery::SetFieldAliases(const String& field, const std::vector<String>& aliases) {
  PQXGuarded([&] {
    auto query = SearchBox();
    const auto qxField = ToQXString(field);
    query->setFieldAliases(qxField, toSet(aliases));
  });
}

std::vector<String> PQXSearchBoxQuery::GetFieldAliases(const String& field) {
  return PQXGuarded([&] {
    const auto qxField = ToQXString(field);
    return MakeStringArray(SearchBox()->getFieldAliases(qxField));
  });
}

void PQXSearchBoxQuery::SetExactMatchAliases(const std::vector<String>& aliases) {
  PQXGuarded([&] {
    const auto set = toSet(aliases);
    SearchBox()->setExactMatchAliases(set);
  });
}

std::vector<String> PQXSearchBoxQuery::GetExactMatchAliases() {
  return PQXGuarded([&] { return MakeStringArray(SearchBox()->getExactMatchAliases()); });
}

void PQXSearchBoxQuery::SetDefaultNearSpacing(int defaultNearSpacing) {
  if (defaultNearSpacing < 0) return;
  PQXGuarded([&] { SearchBox()->setDefaultNearSpacing(defaultNearSpacing); });
}

}  // namespace com::brindle::basalt::impl::search
