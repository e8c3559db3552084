#pragma once

#include <cstddef>
#include <iterator>

namespace com::brindle::bedrock::util {

// The end of a range over an enumerator.
struct EnumeratorEnd {};

// An input iterator that walks an enumerator, so that enumerators work in a
// range for. Starting the range moves the enumerator to its first element; the
// enumerator must outlive the iteration and is used up by it. `Enumerator`
// names a value_type, a MoveNext() and a current element found by currentOf().
template <class Enumerator>
class EnumeratorIterator {
 public:
  using value_type = typename Enumerator::value_type;
  using difference_type = std::ptrdiff_t;
  using iterator_concept = std::input_iterator_tag;

  EnumeratorIterator() = default;
  explicit EnumeratorIterator(Enumerator* enumerator) : enumerator_(enumerator) { advance(); }

  const value_type& operator*() const { return current_; }
  const value_type* operator->() const { return &current_; }
  EnumeratorIterator& operator++() {
    advance();
    return *this;
  }
  void operator++(int) { advance(); }

  friend bool operator==(const EnumeratorIterator& it, EnumeratorEnd) {
    return it.enumerator_ == nullptr;
  }

 private:
  void advance() {
    if (enumerator_ != nullptr && enumerator_->MoveNext()) {
      current_ = currentOf(*enumerator_);
    } else {
      enumerator_ = nullptr;
      current_ = value_type{};
    }
  }

  Enumerator* enumerator_ = nullptr;
  value_type current_{};
};

}  // namespace com::brindle::bedrock::util
