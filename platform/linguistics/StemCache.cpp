/*
 * Maps words to stems in a fixed table with linear probing, keeping the characters in one shared
 * arena. Entries are not removed singly: when either limit is reached, insert() empties everything
 * and starts again. It does not look for an existing entry, so it belongs after a find() that
 * missed.
 */
#include "platform/linguistics/StemCache.h"

#include <algorithm>

namespace lingkit {
namespace {

constexpr size_t slotCount = size_t{1} << 14;  // a power of two
// At most 8,192 of the 16,384 slots fill, so a probe always meets a free slot and both loops end.
constexpr size_t maxEntries = slotCount / 2;
constexpr size_t arenaUnits = size_t{1} << 18;
constexpr size_t maxWordUnits = 64;  // longer words are rare and not worth keeping

}  // namespace

// The table is made on the first insert: a word looked up alone (a query
// term) never pays for it.
StemCache::StemCache() = default;

uint32_t StemCache::hashOf(std::u16string_view word) noexcept {
  uint32_t hash = 2166136261u;
  for (char16_t unit : word) hash = (hash ^ unit) * 16777619u;
  return hash;
}

bool StemCache::find(std::u16string_view word, std::u16string_view& stem) const {
  if (word.size() > maxWordUnits || slots_.empty()) return false;
  uint32_t hash = hashOf(word);
  // The mask wraps the probe from slot 16383 to slot 0.
  for (size_t i = hash & (slotCount - 1);; i = (i + 1) & (slotCount - 1)) {
    const Slot& slot = slots_[i];
    if (!slot.used) return false;
    if (slot.hash == hash && slot.keyLength == word.size() &&
        std::u16string_view(arena_.data() + slot.offset, slot.keyLength) == word) {
      stem = std::u16string_view(arena_.data() + slot.offset + slot.keyLength, slot.stemLength);
      return true;
    }
  }
}

void StemCache::insert(std::u16string_view word, std::u16string_view stem) {
  if (word.size() > maxWordUnits || stem.size() > maxWordUnits) return;
  if (slots_.empty()) {
    slots_.resize(slotCount);
    arena_.reserve(arenaUnits);
  }
  // Clearing comes before the copy, so word and stem must not be views into the arena. Within its
  // reserved size the arena never moves, so views from find() last until the next clear.
  if (count_ >= maxEntries || arena_.size() + word.size() + stem.size() > arenaUnits) clear();
  uint32_t hash = hashOf(word);
  size_t i = hash & (slotCount - 1);
  while (slots_[i].used) i = (i + 1) & (slotCount - 1);
  Slot& slot = slots_[i];
  slot = Slot{hash, static_cast<uint32_t>(arena_.size()), static_cast<uint16_t>(word.size()),
              static_cast<uint16_t>(stem.size()), true};
  // The stem directly follows its word: a seven-unit word at offset 100 has its stem at 107.
  arena_.append(word);
  arena_.append(stem);
  ++count_;
}

void StemCache::clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  arena_.clear();
  count_ = 0;
}

}  // namespace lingkit
