#pragma once

#include <gtest/gtest.h>

#include "inxight-wrapper/src/inxight_library.h"
#include "platform/linguistics/ResourceLocation.h"

namespace testsupport {

// A suite whose tests tokenize with the bundled linguistic kit: the kit is
// loaded before the first test and let go after the last. Header only, for
// the test programs that link the kit's wrapper.
class KitSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    inxight_status status;
    ASSERT_EQ(inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status), IXS_OK)
        << status.message;
  }
  static void TearDownTestSuite() {
    inxight_status status;
    inxight_cleanup(&status);
  }
};

}  // namespace testsupport
