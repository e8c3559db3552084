/*
 * Writes and reads bytes through a cursor that walks along a chain of pool blocks. create supplies
 * the first chain, append extends it from the pool when the last block is full, and the destructor
 * gives it back. currentBlock and position form one cursor shared by writing and reading;
 * readFromStart moves it back to the first byte. Each block's end marks how far its data goes, and
 * read and copyTo rely on it.
 */
#include "searchutil/cluster/BRManagedBuffer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace BRSearchUtil {

namespace {
std::mutex& destroyMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

// A buffer built this way has no block, so append and read answer 0 on it; create attaches the
// chain.
BRManagedBuffer::BRManagedBuffer(BRBlockMgr& pool) : pool(&pool), blockSize(pool.getBlockSize()) {}

BRManagedBuffer::~BRManagedBuffer() {
  if (firstBlock != nullptr) pool->release(firstBlock);
}

std::unique_ptr<BRManagedBuffer> BRManagedBuffer::create(BRBlockMgr& pool, uint32_t initialBytes) {
  Block* chain = pool.allocate(initialBytes);
  if (chain == nullptr) return nullptr;
  auto buffer = std::make_unique<BRManagedBuffer>(pool);
  buffer->firstBlock = chain;
  buffer->currentBlock = chain;
  buffer->position = chain->data();
  return buffer;
}

void BRManagedBuffer::destroy(std::unique_ptr<BRManagedBuffer>& buffer) {
  // Declared outside the inner scope, so that the destructor, which takes the pool's lock, runs
  // after the mutex is released.
  std::unique_ptr<BRManagedBuffer> doomed;
  {
    std::lock_guard guard(destroyMutex());
    doomed = std::move(buffer);
  }
}

uint32_t BRManagedBuffer::append(const void* data, uint32_t length) {
  if (data == nullptr || length == 0 || currentBlock == nullptr) return 0;
  const auto* from = static_cast<const unsigned char*>(data);
  uint32_t written = 0;
  for (;;) {
    uint32_t room = static_cast<uint32_t>(currentBlock->data() + blockSize - position);
    uint32_t count = std::min(room, length - written);
    std::memcpy(position, from + written, count);
    position += count;
    currentBlock->end = position;
    size += count;
    written += count;
    // Tested before moving on, so an exactly filled block stays current; the next append copies 0
    // bytes there and then steps on.
    if (written == length) return written;
    // Asking for size bytes makes the chain grow with its content. With one block of 100,
    // appending 250 bytes pauses at 100, adds 100 / 100 + 1 = 2 blocks and puts the other 150
    // there.
    if (currentBlock->isLast() && pool->appendToBlock(currentBlock, size) == nullptr) {
      return written;
    }
    currentBlock = currentBlock->next;
    position = currentBlock->data();
  }
}

uint32_t BRManagedBuffer::reset(const void* data, uint32_t length) {
  // The chain is kept for reuse, so old ends must go, or reading could run on into stale data.
  for (Block* b = firstBlock; b != nullptr; b = b->next) b->end = b->data();
  currentBlock = firstBlock;
  position = firstBlock != nullptr ? firstBlock->data() : nullptr;
  size = 0;
  return append(data, length);
}

unsigned char* BRManagedBuffer::clear() {
  if (firstBlock == nullptr) return nullptr;
  if (firstBlock->next != nullptr) {
    pool->release(firstBlock->next);
    firstBlock->next = nullptr;
  }
  firstBlock->end = firstBlock->data();
  currentBlock = firstBlock;
  position = firstBlock->data();
  size = 0;
  return position;
}

uint32_t BRManagedBuffer::read(void* dst, uint32_t n) {
  if (dst == nullptr || currentBlock == nullptr) return 0;
  auto* to = static_cast<unsigned char*>(dst);
  uint32_t copied = 0;
  while (copied < n) {
    uint32_t available = static_cast<uint32_t>(currentBlock->end - position);
    uint32_t count = std::min(available, n - copied);
    std::memcpy(to + copied, position, count);
    position += count;
    copied += count;
    if (copied == n) break;
    bool full = currentBlock->end == currentBlock->data() + blockSize;
    // Blocks are filled in order, so one that is not full is the last with data.
    if (!full || currentBlock->next == nullptr) break;
    currentBlock = currentBlock->next;
    position = currentBlock->data();
  }
  return copied;
}

uint32_t BRManagedBuffer::readFromStart(void* dst, uint32_t n) {
  if (dst == nullptr || n == 0 || firstBlock == nullptr) return 0;
  currentBlock = firstBlock;
  position = firstBlock->data();
  return read(dst, n);
}

uint32_t BRManagedBuffer::copyTo(String& out, uint32_t offset) const {
  if (size <= offset) {
    out = "";
    return 0;
  }
  Block* block = firstBlock;
  // With blocks of 100, 250 bytes stored and an offset of 130, one block is skipped and start is
  // 30; 70 bytes come from the second block and 50 from the third.
  for (uint32_t skip = offset / blockSize; skip > 0 && block != nullptr; --skip)
    block = block->next;
  uint32_t start = offset % blockSize;
  uint32_t wanted = size - offset;
  uint32_t copied = 0;
  while (block != nullptr && copied < wanted) {
    const unsigned char* from = block->data() + start;
    uint32_t count = std::min(static_cast<uint32_t>(block->end - from), wanted - copied);
    out.append(from, count);
    copied += count;
    block = block->next;
    start = 0;
  }
  return copied;
}

}  // namespace BRSearchUtil
