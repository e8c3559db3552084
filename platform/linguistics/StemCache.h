#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lingkit {

// A bounded map from lower-cased words to their stems, so that frequent words
// are stemmed once. When it is full it forgets everything and starts over,
// which keeps memory fixed (under 1 MB) and lookups allocation-free. One
// owner, one thread.
class StemCache {
 public:
  StemCache();

  // The stem of word, or false when it is not cached. The view stays valid
  // until the next insert().
  bool find(std::u16string_view word, std::u16string_view& stem) const;
  void insert(std::u16string_view word, std::u16string_view stem);
  size_t size() const noexcept { return count_; }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t offset = 0;  // key then stem, in arena_
    uint16_t keyLength = 0;
    uint16_t stemLength = 0;
    bool used = false;
  };

  static uint32_t hashOf(std::u16string_view word) noexcept;
  void clear();

  std::vector<Slot> slots_;
  std::u16string arena_;
  size_t count_ = 0;
};

}  // namespace lingkit
