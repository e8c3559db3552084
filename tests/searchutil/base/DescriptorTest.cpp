#include "searchutil/base/Descriptor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

using BRSearchUtil::readAll;
using BRSearchUtil::writeAll;

// A pipe holds far less than the text, so both sides go through many
// partial transfers.
TEST(Descriptor, WholeTransfersThroughAPipe) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string text(1 << 20, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 31 % 251);
  std::string received(text.size(), '\0');
  bool readOk = false;
  std::thread reader([&] { readOk = readAll(ends[0], received.data(), received.size()); });
  EXPECT_TRUE(writeAll(ends[1], text.data(), text.size()));
  reader.join();
  EXPECT_TRUE(readOk);
  EXPECT_EQ(received, text);

  // An end before all bytes came, and a write to a closed descriptor.
  EXPECT_TRUE(writeAll(ends[1], "abc", 3));
  ::close(ends[1]);
  char four[4];
  EXPECT_FALSE(readAll(ends[0], four, sizeof four));
  ::close(ends[0]);
  EXPECT_FALSE(writeAll(ends[1], "x", 1));
}

}  // namespace
