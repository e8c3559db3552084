#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/IEnumerator.h"
#include "platform/host/IXPEnumerator.h"
#include "platform/host/InvalidOperationException.h"
#include "platform/host/XPException.h"

namespace com::brindle::bedrock::util {

// The framework's enumerator over either a runtime enumerator, which it shares
// and forwards to (its Current() answers GetCurrent()), or a vector of
// elements that it holds. Over a vector, GetCurrent() before the first element
// or after the last throws InvalidOperationException.
template <class T>
class XPEnumerator final : public IXPEnumerator<T> {
 public:
  // A null enumerator throws XPNullPointerException.
  explicit XPEnumerator(std::shared_ptr<IEnumerator<T>> inner) : inner_(std::move(inner)) {
    if (!inner_) throw XPNullPointerException("Reference cannot be null.");
  }
  explicit XPEnumerator(std::vector<T> elements) : elements_(std::move(elements)) {}

  T GetCurrent() override {
    if (inner_) return inner_->Current();
    if (position_ == 0 || position_ > elements_.size()) {
      throw InvalidOperationException(kInvalidEnumeratorPosition);
    }
    return elements_[position_ - 1];
  }

  bool MoveNext() override {
    if (inner_) return inner_->MoveNext();
    if (position_ <= elements_.size()) ++position_;
    return position_ <= elements_.size();
  }

 private:
  std::shared_ptr<IEnumerator<T>> inner_;
  std::vector<T> elements_;
  std::size_t position_ = 0;  // 1-based; 0 before the first element
};

}  // namespace com::brindle::bedrock::util
