#pragma once

#include <memory>

#include "platform/host/ISearchQuery.h"
#include "proxies/Export.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

class IQXQuery;

namespace com::brindle::basalt::impl::search {

// The framework's query: owns one native query from construction to
// Dispose(). Composite queries and requests built over it depend on its peer,
// so they keep the native query alive while they need it and fail with
// XPNullPointerException once it was disposed. Native failures reach the
// caller as framework exceptions. One thread at a time.
class BASALTSEARCH_API PQXBaseQuery : public PQXProxy, public virtual basalt::search::ISearchQuery {
 public:
  // Takes ownership of `query` (a query made by the native core, such as the
  // query of an analysis group).
  explicit PQXBaseQuery(std::unique_ptr<IQXQuery> query);

  basalt::search::String GetQueryString() override;
  void SetWeight(float weight) override;
  void AddScoringMethod(int scoringMethod) override;
  void AddScoringMethod(int scoringMethod, float weight) override;
  void AddScoringMethod(int scoringMethod, float weight, bool multiplied) override;
  void AddScoringMethod(const basalt::search::String& field) override;
  void AddScoringMethod(const basalt::search::String& field, float weight) override;
  void AddScoringMethod(const basalt::search::String& field, float weight,
                        float defaultScore) override;
  void AddScoringMethod(const basalt::search::String& field, float weight, float defaultScore,
                        bool multiplied) override;
  void SetScoringMethod(int scoringMethod) override;
  void SetOrderBy(const basalt::search::String& field, bool ascending) override;
  void SetOrderBy(const basalt::search::String& field, bool ascending, float defaultScore) override;

  // The native query, or null once it was disposed (or a clause was).
  IQXQuery* GetPeer() const { return peer_.GetPeer(); }
  // The handle that composites and requests over this query depend on.
  const PQXPeer<IQXQuery>& Peer() const { return peer_; }

 protected:
  PQXBaseQuery() = default;  // the subclass installs the peer

  // Installs a native query that the proxy owns.
  void Own(std::unique_ptr<IQXQuery> query);
  // Installs a native Composite(inner query, args...) over the peer of
  // `clause`, which stays the clause proxy's: the composite never deletes
  // it, and this proxy is dead once the clause is disposed. Defined in
  // PQXQueryWrapper.h, for the wrapping queries.
  template <class Composite, class... Args>
  void OwnWrapper(const PQXBaseQuery& clause, Args... args);
  void ClearScoringMethods();
  void Free() override;

  PQXPeer<IQXQuery> peer_;
};

}  // namespace com::brindle::basalt::impl::search
