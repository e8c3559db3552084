/*
 * Cuts large malloc'ed pieces into equal blocks and lends them out as linked chains, taking from
 * the front of the free list. allocate doubles the pool when too few blocks are free, and reserve
 * enlarges it ahead of need. grow relies on its caller holding the exclusive lock; that lock is
 * not recursive, so code holding it must not call a public method that locks.
 */
#include "searchutil/cluster/BRBlockMgr.h"

#include <mutex>

#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

// Rounds header plus data up to the header's alignment, so that the next block in an allocation
// starts aligned too. With a 16-byte header aligned to 8, 100 data bytes make 116, rounded up to
// 120.
uint32_t BRBlockMgr::strideFor(uint32_t blockSize) {
  // The header holds two pointers, so the stride follows the pointer size.
  constexpr uint32_t kAlign = alignof(Block);
  uint32_t raw = blockSize + static_cast<uint32_t>(sizeof(Block));
  return (raw + kAlign - 1) / kAlign * kAlign;
}

BRBlockMgr::BRBlockMgr(uint32_t blockSize, uint32_t totalBytes)
    : blockSize(blockSize == 0 ? 1 : blockSize), stride(strideFor(this->blockSize)) {
  std::unique_lock guard(lock);
  grow(totalBytes / this->blockSize + 1);
}

BRBlockMgr::~BRBlockMgr() = default;

bool BRBlockMgr::grow(uint32_t count) {
  if (count == 0) return false;
  size_t bytes = static_cast<size_t>(stride) * count;
  // malloc leaves the pages untouched; blocks are written when handed out.
  auto* memory = static_cast<unsigned char*>(std::malloc(bytes));
  if (memory == nullptr) return false;
  allocations.emplace_back(memory);
  allBlocks.reserve(allBlocks.size() + count);
  for (uint32_t i = 0; i < count; ++i) {
    auto* block = reinterpret_cast<Block*>(memory + static_cast<size_t>(stride) * i);
    freeBlocks.push_back(block);
    allBlocks.push_back(block);
  }
  capacity = blockSize * static_cast<uint32_t>(allBlocks.size());
  return true;
}

Block* BRBlockMgr::allocate(uint32_t bytes) {
  std::unique_lock guard(lock);
  // An exact multiple still gets one block more: with blocks of 100, 250 bytes take 3 blocks and
  // 300 take 4.
  size_t needed = bytes / blockSize + 1;
  if (freeBlocks.size() < needed) {
    if (!grow(static_cast<uint32_t>(allBlocks.size())) || freeBlocks.size() < needed) {
      Logger::log(3, "BRBlockMgr failed to reallocate! ", __FILE__, __LINE__, getComponentName(),
                  nullptr);
      return nullptr;
    }
  }
  Block* first = nullptr;
  Block* previous = nullptr;
  for (size_t i = 0; i < needed; ++i) {
    Block* block = freeBlocks.front();
    freeBlocks.pop_front();
    block->makeEmpty();
    if (previous == nullptr) {
      first = block;
    } else {
      previous->next = block;
    }
    previous = block;
  }
  return first;
}

Block* BRBlockMgr::appendToBlock(Block* tail, uint32_t bytes) {
  if (tail == nullptr || !tail->isLast()) {
    Logger::log(0, "BRBlockMgr::appendToBlock asked to append, but not at tail, returning NULL",
                __FILE__, __LINE__, getComponentName(), nullptr);
    return nullptr;
  }
  Block* chain = allocate(bytes);
  // A failed allocation stores null here, which leaves tail the last block of its chain as before.
  tail->next = chain;
  return chain;
}

void BRBlockMgr::release(Block* chain) {
  std::unique_lock guard(lock);
  while (chain != nullptr) {
    // Read first, because makeEmpty clears the link.
    Block* next = chain->next;
    chain->makeEmpty();
    freeBlocks.push_back(chain);
    chain = next;
  }
}

uint32_t BRBlockMgr::reserve(uint32_t bytes) {
  std::unique_lock guard(lock);
  // Capacity counts lent blocks as well as free ones. With blocks of 100 and a capacity of 300,
  // asking for 450 adds 150 / 100 + 1 = 2 blocks and answers 500.
  if (bytes > capacity) grow((bytes - capacity) / blockSize + 1);
  return capacity;
}

uint32_t BRBlockMgr::getBlockSize() const {
  std::shared_lock guard(lock);
  return blockSize;
}

uint32_t BRBlockMgr::getCapacity() const {
  std::shared_lock guard(lock);
  return capacity;
}

uint32_t BRBlockMgr::getBlockCount() const {
  std::shared_lock guard(lock);
  return static_cast<uint32_t>(allBlocks.size());
}

uint32_t BRBlockMgr::getFreeCount() const {
  std::shared_lock guard(lock);
  return static_cast<uint32_t>(freeBlocks.size());
}

}  // namespace BRSearchUtil
