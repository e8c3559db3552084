/*
 * Builds an AND or OR composite and joins clause proxies to it. A clause is checked first, then
 * added to the native composite, then recorded in children_ and in the peer's dependencies, which
 * keep the natives alive and detect disposal.
 */
#include "proxies/PQXBooleanQuery.h"

#include "capi/APIFactory.h"
#include "capi/query/CQXBaseQuery.h"
#include "platform/host/XPException.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"

namespace com::brindle::basalt::impl::search {

namespace {

// Any other type makes nothing.
std::unique_ptr<IQXQuery> makeBoolean(unsigned queryType) {
  std::unique_ptr<IQXQuery> holder;
  if (queryType == PQXBooleanQuery::AND_QUERY) APIFactory::createAndQuery(holder);
  if (queryType == PQXBooleanQuery::OR_QUERY) APIFactory::createOrQuery(holder);
  return holder;
}

}  // namespace

PQXBooleanQuery::PQXBooleanQuery(unsigned queryType) {
  PQXGuarded([&] { OwnComposite(makeBoolean(queryType)); });
}

void PQXBooleanQuery::OwnComposite(std::unique_ptr<IQXQuery> composite) {
  // An unknown type such as 2 arrives here as an empty holder and becomes the null reference
  // failure.
  if (!composite) PQXThrowNullPeer(kPQXNullReference);
  // Must happen before the composite is used: clause natives belong to their own proxies, and a
  // composite that also deleted them would free them twice.
  PQXNarrowPeer<CQXBaseQuery>(*composite).releaseSubqueries();
  Own(std::move(composite));
}

void PQXBooleanQuery::AddClause(const std::shared_ptr<basalt::search::ISearchQuery>& clause) {
  PQXGuarded([&] {
    auto query = CheckedClause(clause);
    peer_->addClause(&*query->Peer().Get());
    KeepClause(std::move(query));
  });
}

namespace {

[[noreturn]] void throwSelfClause() {
  throw bedrock::util::XPIllegalArgumentException(
      "Attempt to add a boolean query as a child of itself.");
}

}  // namespace

void PQXBooleanQuery::CheckNotSelf(const basalt::search::ISearchQuery* clause) const {
  // Both sides are compared as ISearchQuery pointers, so they name the same base subobject. A null
  // clause passes here and is refused by PQXArgumentAs.
  if (clause == static_cast<const basalt::search::ISearchQuery*>(this)) throwSelfClause();
}

std::shared_ptr<PQXBaseQuery> PQXBooleanQuery::CheckedClause(
    const std::shared_ptr<basalt::search::ISearchQuery>& clause) const {
  CheckNotSelf(clause.get());
  auto query = PQXArgumentAs<PQXBaseQuery>(clause);
  // A clause that already holds this composite would make the native query
  // text recurse without end.
  const auto& life = peer_.Lifeline();
  // If B already holds A, adding B to A is refused here, because B's lifeline depends on A's. The
  // check follows the dependencies that KeepClause records.
  if (life && query->Peer().Lifeline() && query->Peer().Lifeline()->DependsOn(*life)) {
    throwSelfClause();
  }
  return query;
}

void PQXBooleanQuery::KeepClause(std::shared_ptr<PQXBaseQuery> clause) {
  peer_.DependOn(clause->Peer());
  children_.push_back(std::move(clause));
}

void PQXBooleanQuery::Free() {
  // Releases only this proxy's references; a clause that the caller still holds stays usable.
  children_.clear();
  PQXBaseQuery::Free();
}

}  // namespace com::brindle::basalt::impl::search
