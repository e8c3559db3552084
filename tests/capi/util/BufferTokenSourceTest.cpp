/*
 * Checks a token source that serves a block of memory: each read advances a position, a return of
 * 0 marks the end, and a reset goes back to the first byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXBufferTokenSource.h"

namespace {

TEST(BufferTokenSourceTest, ReadsInPiecesAndStartsOver) {
  CQXBufferTokenSource source("abcdefghij", 10);
  char buffer[16];
  EXPECT_EQ(source.read(buffer, 6), 6u);
  // Only 4 of the 10 bytes are left after the first read of 6, so callers must go by the returned
  // count.
  EXPECT_EQ(source.read(buffer, 10), 4u);
  EXPECT_EQ(std::string(buffer, 4), "ghij");
  EXPECT_EQ(source.read(buffer, 10), 0u);
  source.reset();
  EXPECT_EQ(source.read(buffer, 16), 10u);
  EXPECT_EQ(std::string(buffer, 10), "abcdefghij");
  EXPECT_FALSE(source.canParseHTML());
}

TEST(BufferTokenSourceTest, CopyStartsAtTheBeginning) {
  CQXBufferTokenSource source("abc", 3);
  char buffer[4];
  source.read(buffer, 2);
  // The original has already handed out 2 bytes, yet the copy delivers all 3.
  CQXBufferTokenSource copy(source);
  EXPECT_EQ(copy.read(buffer, 4), 3u);
}

TEST(BufferTokenSourceTest, EmptyAndNullBuffers) {
  CQXBufferTokenSource empty("", 0);
  char buffer[4];
  EXPECT_EQ(empty.read(buffer, 4), 0u);
  try {
    CQXBufferTokenSource broken(nullptr, 3);
    FAIL() << "no exception";
  } catch (const EQXTokenizerException& failure) {
    EXPECT_STREQ(failure.what(), "CQXBufferTokenSource initialized to null buffer");
  }
}

}  // namespace
