#pragma once

#include <memory>
#include <vector>

#include "platform/host/ISearchBooleanQuery.h"
#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// An AND or OR of clause queries. The native composite points at the native
// queries of its clauses but never deletes them: each clause proxy keeps its
// own, and this proxy keeps the clause proxies (and so their natives) alive
// until Dispose(). Once a clause is disposed, this query throws
// XPNullPointerException. A clause that is this query, or holds it, throws
// XPIllegalArgumentException, so no composite can contain itself.
class PQXBooleanQuery : public PQXBaseQuery, public virtual basalt::search::ISearchBooleanQuery {
 public:
  enum BooleanQueryType : unsigned { AND_QUERY = 0, OR_QUERY = 1 };

  // Any other type throws XPNullPointerException "Reference cannot be null.".
  explicit PQXBooleanQuery(unsigned queryType);

  void AddClause(const std::shared_ptr<basalt::search::ISearchQuery>& clause) override;

 protected:
  PQXBooleanQuery() = default;  // the subclass installs the composite

  // Installs a native composite that releases its clauses.
  void OwnComposite(std::unique_ptr<IQXQuery> composite);
  // The clause as a query proxy that may join this composite; throws the
  // self-reference, null or cast failure.
  std::shared_ptr<PQXBaseQuery> CheckedClause(
      const std::shared_ptr<basalt::search::ISearchQuery>& clause) const;
  void CheckNotSelf(const basalt::search::ISearchQuery* clause) const;
  // Keeps the clause alive for as long as this composite, and makes this
  // composite dead once the clause is disposed.
  void KeepClause(std::shared_ptr<PQXBaseQuery> clause);
  void Free() override;

 private:
  std::vector<std::shared_ptr<PQXBaseQuery>> children_;
};

}  // namespace com::brindle::basalt::impl::search
