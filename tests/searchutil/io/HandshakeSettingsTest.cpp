/*
 * Checks where the handshake word and request key come from: a value set in the program wins over
 * the environment variable, and a missing or wrongly sized value is an error that names the
 * variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "searchutil/io/HandshakeSettings.h"

namespace BRSearchUtil {
namespace {

class HandshakeSettingsTest : public ::testing::Test {
 protected:
  // Environment and overrides belong to the whole process, so both are cleared before and after
  // each test to keep values from leaking into the next.
  void SetUp() override {
    ::unsetenv(HandshakeSettings::ACK_WORD_VARIABLE);
    ::unsetenv(HandshakeSettings::REQUEST_KEY_VARIABLE);
    HandshakeSettings::clearOverrides();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(HandshakeSettingsTest, MissingOrMisfitValuesNameTheSettingButNeverTheKey) {
  String value("untouched");
  String error;
  EXPECT_EQ(HandshakeSettings::acknowledgementWord(value, error), ERROR);
  EXPECT_NE(std::string(error).find("BRSEARCH_ACK_WORD"), std::string::npos);
  EXPECT_EQ(HandshakeSettings::requestKey(value, error), ERROR);
  EXPECT_NE(std::string(error).find("BRSEARCH_REQUEST_KEY"), std::string::npos);
  // Failed lookups leave the output value as it was.
  EXPECT_EQ(value, "untouched");

  ::setenv(HandshakeSettings::REQUEST_KEY_VARIABLE, "s3cr3tXYZ", 1);  // nine characters
  EXPECT_EQ(HandshakeSettings::requestKey(value, error), ERROR);
  EXPECT_NE(std::string(error).find("BRSEARCH_REQUEST_KEY"), std::string::npos);
  EXPECT_EQ(std::string(error).find("s3cr3t"), std::string::npos);
  ::setenv(HandshakeSettings::ACK_WORD_VARIABLE, "HELLO", 1);
  // Five letters are refused, while the six-letter words in the next test are accepted.
  EXPECT_EQ(HandshakeSettings::acknowledgementWord(value, error), ERROR);
}

TEST_F(HandshakeSettingsTest, SetterOverridesTheEnvironment) {
  ::setenv(HandshakeSettings::ACK_WORD_VARIABLE, "GREETS", 1);
  ::setenv(HandshakeSettings::REQUEST_KEY_VARIABLE, "ABCDEFGH", 1);
  String word;
  String key;
  String error;
  ASSERT_EQ(HandshakeSettings::acknowledgementWord(word, error), OK);
  ASSERT_EQ(HandshakeSettings::requestKey(key, error), OK);
  EXPECT_EQ(word, "GREETS");
  EXPECT_EQ(key, "ABCDEFGH");

  HandshakeSettings::setAcknowledgementWord("SALUTE");
  HandshakeSettings::setRequestKey("12345678");
  ASSERT_EQ(HandshakeSettings::acknowledgementWord(word, error), OK);
  ASSERT_EQ(HandshakeSettings::requestKey(key, error), OK);
  EXPECT_EQ(word, "SALUTE");
  EXPECT_EQ(key, "12345678");

  HandshakeSettings::setRequestKey("short");
  // A misfit override is an error even though the environment holds a usable key; there is no
  // fallback until the overrides are cleared.
  EXPECT_EQ(HandshakeSettings::requestKey(key, error), ERROR);
  HandshakeSettings::clearOverrides();
  ASSERT_EQ(HandshakeSettings::requestKey(key, error), OK);
  EXPECT_EQ(key, "ABCDEFGH");
}

}  // namespace
}  // namespace BRSearchUtil
