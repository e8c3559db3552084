/*
 * Checks the block arithmetic of a fixed-size block pool and of the managed buffer built on it.
 * The pool hands out chains of blocks linked through next and takes a whole chain back by its
 * head, while the buffer draws its chains from the pool and returns them when destroyed. Free and
 * total block counts are compared along the way to show that no block is lost.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "searchutil/cluster/BRBlockMgr.h"
#include "searchutil/cluster/BRManagedBuffer.h"

namespace BRSearchUtil {
namespace {

size_t chainLength(Block* b) {
  size_t n = 0;
  for (; b != nullptr; b = b->next) ++n;
  return n;
}

TEST(BlockPoolTest, StrideHoldsTheHeaderAtEveryBlockSize) {
  EXPECT_EQ(BRBlockMgr::strideFor(4096), 4112u);
  for (uint32_t size : {1u, 7u, 8u, 4095u, 4097u, 4100u, 65536u}) {
    uint32_t stride = BRBlockMgr::strideFor(size);
    EXPECT_GE(stride, size + sizeof(Block)) << size;
    EXPECT_EQ(stride % alignof(Block), 0u) << size;
  }
}

TEST(BlockPoolTest, SocketManagerSizedPoolIsOneLazyAllocation) {
  BRBlockMgr pool(4096, 40960000);
  // The count is 40960000 / 4096 + 1 = 10001 blocks, giving 10001 * 4096 = 40964096 usable bytes;
  // with the header each block takes 4112.
  EXPECT_EQ(pool.getBlockCount(), 10001u);
  EXPECT_EQ(pool.getCapacity(), 40964096u);
  EXPECT_EQ(static_cast<uint64_t>(pool.getStride()) * pool.getBlockCount(), 41124112u);
  EXPECT_EQ(pool.getFreeCount(), 10001u);
}

TEST(BlockPoolTest, AllocateCountsBlocksAndDoublesWhenShort) {
  BRBlockMgr pool(4096, 4096 * 3);  // four blocks
  ASSERT_EQ(pool.getBlockCount(), 4u);
  Block* one = pool.allocate(0);
  EXPECT_EQ(chainLength(one), 1u);
  // A request takes bytes / 4096 + 1 blocks, so 0 and 4095 give one block and 4096 gives two.
  Block* alsoOne = pool.allocate(4095);
  EXPECT_EQ(chainLength(alsoOne), 1u);
  Block* two = pool.allocate(4096);
  EXPECT_EQ(chainLength(two), 2u);
  EXPECT_EQ(pool.getBlockCount(), 4u);  // exactly enough: no growth
  Block* more = pool.allocate(0);
  EXPECT_EQ(pool.getBlockCount(), 8u);
  EXPECT_EQ(pool.appendToBlock(two, 10), nullptr);  // not the tail
  for (Block* b : {one, alsoOne, two, more}) pool.release(b);
  EXPECT_EQ(pool.getFreeCount(), 8u);
}

TEST(BlockPoolTest, BufferGrowsReadsAndCopiesAcrossBlocks) {
  BRBlockMgr pool(4096, 4096 * 20);
  auto buffer = BRManagedBuffer::create(pool, 32676);
  ASSERT_NE(buffer, nullptr);
  std::string data(40000, 'x');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(buffer->append(data.data(), 40000), 40000u);
  EXPECT_EQ(buffer->getSize(), 40000u);
  // Creation takes 32676 / 4096 + 1 = 8 blocks; the append overruns their 32768 bytes and adds
  // 32768 / 4096 + 1 = 9 more.
  EXPECT_EQ(pool.getBlockCount() - pool.getFreeCount(), 17u);  // 8 + a chain for 32768 bytes

  std::string back(40000, '\0');
  EXPECT_EQ(buffer->readFromStart(back.data(), 40000), 40000u);
  EXPECT_EQ(back, data);

  String tail;
  EXPECT_EQ(buffer->copyTo(tail, 39956), 44u);
  EXPECT_EQ(std::string(tail, tail.getLength()), data.substr(39956));

  buffer->reset(nullptr, 0);
  char c;
  EXPECT_EQ(buffer->getSize(), 0u);
  EXPECT_EQ(buffer->readFromStart(&c, 1), 0u);
  buffer->append("abc", 3);
  String all("stale");
  // Offset 3 is the end of the data, so nothing is copied, yet the target's old text is cleared.
  EXPECT_EQ(buffer->copyTo(all, 3), 0u);
  EXPECT_EQ(all.getLength(), 0u);
  BRManagedBuffer::destroy(buffer);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(pool.getFreeCount(), pool.getBlockCount());
}

}  // namespace
}  // namespace BRSearchUtil
