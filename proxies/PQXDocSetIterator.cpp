/*
 * Steps a native iterator and looks each document up in the set by key, so a walk yields the same
 * proxies as Get.
 */
#include "proxies/PQXDocSetIterator.h"

#include "platform/host/XPException.h"
#include "proxies/PQXDocSet.h"
#include "proxies/PQXGuarded.h"

namespace com::brindle::basalt::impl::search {

// peer_ is declared before docSet_, so the lifeline is read before docSet is moved from; swapping
// the members would break this.
PQXDocSetIterator::PQXDocSetIterator(std::unique_ptr<IQXDocSetIterator> iterator,
                                     std::shared_ptr<PQXDocSet> docSet)
    : peer_(PQXPeer<IQXDocSetIterator>::Own(std::move(iterator), {docSet->Peer().Lifeline()})),
      docSet_(std::move(docSet)) {}

std::shared_ptr<basalt::search::ISearchDoc> PQXDocSetIterator::Current() { return current_; }

bool PQXDocSetIterator::MoveNext() {
  return PQXGuarded([&] {
    auto iterator = peer_.Get();
    // At the end current_ is left alone, so Current still returns the last document.
    if (!iterator->hasNext()) return false;
    auto doc = docSet_->Get(iterator->next().getKey());
    if (!doc) {
      throw bedrock::util::XPNullPointerException(
          "InternalError: PQXDocSet.Get() returned a null PQXDoc reference without throwing an "
          "exception.");
    }
    current_ = std::move(doc);
    return true;
  });
}

void PQXDocSetIterator::Reset() {
  throw bedrock::util::XPUnsupportedOperationException(
      "Reset currently not supported on PQXDocSetIterator.");
}

void PQXDocSetIterator::Free() {
  current_.reset();
  peer_.Free();
}

}  // namespace com::brindle::basalt::impl::search
