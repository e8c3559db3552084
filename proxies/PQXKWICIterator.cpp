#include "proxies/PQXKWICIterator.h"

#include "platform/host/InvalidOperationException.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXKWIC.h"

namespace com::brindle::basalt::impl::search {

PQXKWICIterator::PQXKWICIterator(std::vector<IQXKWIC*> kwics,
                                 std::shared_ptr<const PQXLifeline> owner)
    : peer_(PQXPeer<std::vector<IQXKWIC*>>::Own(
          std::make_unique<std::vector<IQXKWIC*>>(std::move(kwics)), {std::move(owner)})) {}

std::shared_ptr<basalt::search::ISearchKWIC> PQXKWICIterator::Current() {
  if (!current_)
    throw bedrock::util::InvalidOperationException(bedrock::util::kInvalidEnumeratorPosition);
  return current_;
}

bool PQXKWICIterator::MoveNext() {
  return PQXGuarded([&] {
    const auto pinned = peer_.Get();
    const auto& kwics = *pinned;
    if (iCurrent_ < static_cast<int>(kwics.size())) ++iCurrent_;
    if (iCurrent_ >= static_cast<int>(kwics.size())) {
      current_.reset();
      return false;
    }
    current_ =
        std::make_shared<PQXKWIC>(kwics[static_cast<std::size_t>(iCurrent_)], peer_.Lifeline());
    return true;
  });
}

void PQXKWICIterator::Reset() {
  iCurrent_ = -1;
  current_.reset();
}

void PQXKWICIterator::Free() {
  Reset();
  peer_.Free();
}

}  // namespace com::brindle::basalt::impl::search
