/*
 * Lets a composite query wrap the query of another proxy without owning it.
 */
#pragma once

#include <memory>
#include <utility>

#include "capi/query/IQXQuery.h"
#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

template <class Composite, class... Args>
void PQXBaseQuery::OwnWrapper(const PQXBaseQuery& clause, Args... args) {
  auto inner = clause.peer_.Get();
  // The composite takes a unique_ptr, yet the clause's peer stays the owner, so this pointer must
  // never delete.
  std::unique_ptr<IQXQuery> borrowed(&*inner);
  std::unique_ptr<Composite> composite;
  try {
    composite = std::make_unique<Composite>(std::move(borrowed), args...);
  } catch (...) {
    // If the allocation fails, `borrowed` still holds the pointer and would delete the clause's
    // query while unwinding.
    [[maybe_unused]] IQXQuery* stillTheClauses = borrowed.release();
    throw;
  }
  // Has to come before the composite can be destroyed, or the clause's query would be deleted
  // twice.
  composite->releaseSubqueries();
  peer_ = PQXPeer<IQXQuery>::Own(std::move(composite), {clause.peer_.Lifeline()});
}

}  // namespace com::brindle::basalt::impl::search
