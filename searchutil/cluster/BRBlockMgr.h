#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// One fixed-size piece of a pool allocation: a link to the next block of its
// chain and the end of the data written into it, followed by the data bytes.
struct Block {
  Block* next;
  unsigned char* end;

  unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
  void makeEmpty() {
    next = nullptr;
    end = data();
  }
  bool isLast() const { return next == nullptr; }
};

// A pool of fixed-size blocks carved out of large allocations and handed out
// as chains, so that receiving a message does not call the allocator.
//
// Thread-safe: one read/write lock guards the free list and the counts, and
// many sockets share one pool. A block's memory is first written when the
// block is first handed out, so a large pool costs address space, not
// resident memory, until it is used. Chains belong to whoever allocated them
// until they are released; the pool frees its allocations when it goes.
class BRBlockMgr {
 public:
  BRBlockMgr(uint32_t blockSize, uint32_t totalBytes);
  virtual ~BRBlockMgr();
  BRBlockMgr(const BRBlockMgr&) = delete;
  BRBlockMgr& operator=(const BRBlockMgr&) = delete;

  virtual String getComponentName() const { return "BlockManager"; }

  // A new chain of bytes / blockSize + 1 empty blocks, or null when the pool
  // cannot grow to hold it.
  Block* allocate(uint32_t bytes);
  // A new chain for bytes, linked after tail; null when tail is null or not
  // the last block of its chain.
  Block* appendToBlock(Block* tail, uint32_t bytes);
  // Returns every block of the chain to the back of the free list.
  void release(Block* chain);
  // Grows the pool to a capacity of at least bytes; answers the capacity.
  uint32_t reserve(uint32_t bytes);

  uint32_t getBlockSize() const;
  uint32_t getCapacity() const;
  uint32_t getBlockCount() const;
  uint32_t getFreeCount() const;
  // Bytes from one block's start to the next one's in an allocation.
  uint32_t getStride() const { return stride; }
  static uint32_t strideFor(uint32_t blockSize);

 private:
  struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
  };

  bool grow(uint32_t count);

  std::deque<Block*> freeBlocks;
  std::vector<std::unique_ptr<unsigned char, FreeDeleter>> allocations;
  std::vector<Block*> allBlocks;
  uint32_t blockSize;
  uint32_t stride;
  uint32_t capacity = 0;
  mutable std::shared_mutex lock;
};

}  // namespace BRSearchUtil
