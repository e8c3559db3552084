/*
 * Keeps elements in one vector and gives each enumerator a copy of it, so a loop may add to or
 * clear the list without disturbing its own walk.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/IXPCollection.h"
#include "platform/host/XPEnumerator.h"
#include "platform/host/XPException.h"

namespace com::brindle::bedrock::util {

// The framework's list, over a vector.
template <class T>
class XPArrayList final : public IXPList<T> {
 public:
  void Add(T element) override { elements_.push_back(std::move(element)); }
  void Clear() override { elements_.clear(); }
  std::size_t Size() const override { return elements_.size(); }
  std::shared_ptr<IXPEnumerator<T>> GetEnumerator() const override {
    return std::make_shared<XPEnumerator<T>>(elements_);
  }
  T Get(std::size_t index) const override {
    // The index is unsigned, so this one test also rejects a -1 converted to size_t, and index 0
    // of an empty list.
    if (index >= elements_.size()) throw XPIllegalArgumentException("Index out of range.");
    return elements_[index];
  }

 private:
  std::vector<T> elements_;
};

}  // namespace com::brindle::bedrock::util
