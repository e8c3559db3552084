#pragma once

#include <cstdint>
#include <memory>

#include "searchutil/base/String.h"
#include "searchutil/cluster/BRBlockMgr.h"

namespace BRSearchUtil {

// A growable byte buffer made of one chain of pool blocks, each block filled
// before the next is used. The buffer owns its chain and returns it to the
// pool, which must outlive it. No lock: one owner and one thread at a time;
// owners let go of a buffer through destroy().
class BRManagedBuffer {
 public:
  explicit BRManagedBuffer(BRBlockMgr& pool);
  virtual ~BRManagedBuffer();
  BRManagedBuffer(const BRManagedBuffer&) = delete;
  BRManagedBuffer& operator=(const BRManagedBuffer&) = delete;

  virtual String getComponentName() const { return "ManagedBuffer"; }

  // A buffer with room for initialBytes, or null when the pool is exhausted.
  static std::unique_ptr<BRManagedBuffer> create(BRBlockMgr& pool, uint32_t initialBytes);
  // Takes the buffer out of its holder under a process-wide mutex, then
  // deletes it, so that two threads cannot both delete one buffer.
  static void destroy(std::unique_ptr<BRManagedBuffer>& buffer);

  // Each answers the number of bytes it appended or copied.
  uint32_t append(const void* data, uint32_t length);
  uint32_t reset(const void* data, uint32_t length);
  unsigned char* clear();
  uint32_t read(void* dst, uint32_t n);
  uint32_t readFromStart(void* dst, uint32_t n);
  uint32_t copyTo(String& out, uint32_t offset) const;

  uint32_t getSize() const { return size; }
  uint32_t getBlockSize() const { return pool->getBlockSize(); }

 private:
  BRBlockMgr* pool;
  Block* firstBlock = nullptr;
  Block* currentBlock = nullptr;
  unsigned char* position = nullptr;
  uint32_t size = 0;
  uint32_t blockSize;
};

}  // namespace BRSearchUtil
