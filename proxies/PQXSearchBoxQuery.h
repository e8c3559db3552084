#pragma once

#include <vector>

#include "platform/host/ISearchSearchBoxQuery.h"
#include "proxies/PQXBaseQuery.h"

class CQXSearchBoxQuery;

namespace com::brindle::basalt::impl::search {

// A query parsed from what a user typed into a search box, in the operator
// words of its language. A text that cannot be parsed throws
// DelveSyntaxException when the query text is asked for. After Dispose()
// every operation but a negative SetDefaultNearSpacing throws
// XPNullPointerException.
class PQXSearchBoxQuery : public PQXBaseQuery,
                          public virtual basalt::search::ISearchSearchBoxQuery {
 public:
  PQXSearchBoxQuery(const basalt::search::String& userQuery,
                    const basalt::search::String& searchField,
                    const basalt::search::String& queryLocale);

  void SetParseMode(int parseMode) override;
  int GetParseMode() override;
  void ClearSearchableFields() override;
  std::vector<basalt::search::String> GetSearchableFields() override;
  void SetFieldAliases(const basalt::search::String& field,
                       const std::vector<basalt::search::String>& aliases) override;
  std::vector<basalt::search::String> GetFieldAliases(const basalt::search::String& field) override;
  void SetExactMatchAliases(const std::vector<basalt::search::String>& aliases) override;
  std::vector<basalt::search::String> GetExactMatchAliases() override;
  void SetDefaultNearSpacing(int defaultNearSpacing) override;

 protected:
  PQXSearchBoxQuery() = default;  // the fallback query installs its own peer

 private:
  PQXPinned<CQXSearchBoxQuery> SearchBox() const;
};

}  // namespace com::brindle::basalt::impl::search
