/*
 * Pins the numbers of selected error codes and the names errorCodeName gives them, so that a
 * renumbered enumerator or a shifted name fails here.
 */
#include "searchutil/base/ErrorCode.h"

#include <gtest/gtest.h>

#include <cstring>

using BRSearchUtil::ErrorCode;
using BRSearchUtil::errorCodeName;

TEST(ErrorCode, NamesByNumber) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "OK"},
               {1, "ERROR"},
               {2, "EOF"},
               {24, "MAP_FAILED"},
               {35, "SOCKET_CONNECT_FAILED"},
               {65, "EC_WAIT_TIMED_OUT"},
               {112, "EC_PARTITIONS_ARE_INCOMPLETE"},
               {113, "ERROR"},
               {5000, "ERROR"},
               {-1, "ERROR"}};
  // The cast also lets through numbers that are no real error: the sentinel 113, 5000 and -1 must
  // fall back to "ERROR", the same text as code 1.
  for (const auto& c : cases)
    EXPECT_STREQ(errorCodeName(static_cast<ErrorCode>(c.code)), c.name) << c.code;
}

TEST(ErrorCode, EnumeratorsKeepTheirValues) {
  EXPECT_EQ(BRSearchUtil::EC_EOF, 2);
  EXPECT_EQ(BRSearchUtil::EC_MAP_FAILED, 24);
  EXPECT_EQ(BRSearchUtil::SOCKET_TIMEOUT, 34);
  EXPECT_EQ(BRSearchUtil::THREAD_CREATION_ERROR, 54);
  EXPECT_EQ(BRSearchUtil::EC_PARTITIONS_ARE_INCOMPLETE, 112);
  EXPECT_EQ(BRSearchUtil::LAST_ERROR_CODE, 113);
  // Every code below the sentinel has a name of its own.
  for (int code = 2; code < BRSearchUtil::LAST_ERROR_CODE; ++code) {
    // The loop starts at 2 because code 1 is itself named "ERROR".
    EXPECT_STRNE(errorCodeName(static_cast<ErrorCode>(code)), "ERROR") << code;
  }
}
