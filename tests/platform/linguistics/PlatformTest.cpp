/*
 * Loads the language table through a FileAccessor and a Platform and checks both the bundled table
 * and broken ones. failureOf turns a failed load into its error code, so that the second test can
 * compare codes.
 */
#include "platform/linguistics/Platform.h"

#include <gtest/gtest.h>

#include "platform/linguistics/Configuration.h"
#include "platform/linguistics/FileAccessor.h"
#include "platform/linguistics/KitError.h"
#include "platform/linguistics/ResourceLocation.h"
#include "tests/support/TempDir.h"

namespace {

using lingkit::KitError;
using lingkit::KitErrorCode;

KitErrorCode failureOf(const std::string& directory) {
  try {
    lingkit::FileAccessor accessor(directory);
    lingkit::Platform platform(accessor);
  } catch (const KitError& error) {
    return error.code();
  }
  // Stands for a load without a KitError. No test here expects generic, so a load that wrongly
  // succeeds is noticed.
  return KitErrorCode::generic;
}

TEST(PlatformTest, BundledTableHoldsTheLanguages) {
  lingkit::FileAccessor accessor(lingkit::bundledResourceDirectory());
  lingkit::Platform platform(accessor);
  EXPECT_EQ(platform.find("english")->stemmer, "english");
  EXPECT_EQ(platform.find("bokmal")->stemmer, "norwegian");
  EXPECT_EQ(platform.find("nynorsk")->stemmer, "norwegian");
  EXPECT_EQ(platform.find("czech")->stemmer, "");
  EXPECT_EQ(platform.find("ukranian")->locale, "uk");
  EXPECT_EQ(platform.findByDetectorCode("zh-Hant")->name, "traditional-chinese");
  EXPECT_EQ(platform.defaultLanguage().name, "<default_language>");
  // An unknown name gives a null pointer rather than an exception, and case matters.
  EXPECT_EQ(platform.find("English"), nullptr);
  EXPECT_EQ(lingkit::Configuration(platform, "expanded").name(), "expanded");
  EXPECT_THROW(lingkit::Configuration(platform, "full"), KitError);
}

TEST(PlatformTest, BrokenResourcesFailWithTheirCode) {
  testsupport::TempDir dir;
  EXPECT_EQ(failureOf(dir.file("missing")), KitErrorCode::fileNotFound);
  EXPECT_EQ(failureOf(dir.write("plain-file", "x")), KitErrorCode::fileNotFound);
  // This has to run before the loop writes languages.tsv, because it expects a directory that
  // exists but lacks the table.
  EXPECT_EQ(failureOf(dir.path()), KitErrorCode::resourceAbsent);
  struct Case {
    std::string table;
    KitErrorCode code;
  } cases[] = {
      {"english\ten\tenglish\n", KitErrorCode::resourceWrongSyntax},
      {"english\ten\tno-such-stemmer\ten\n<default_language>\tun\t-\ten\n",
       KitErrorCode::resourceMismatch},
      {"english\ten\tenglish\ten\n", KitErrorCode::resourceMangled},
  };
  for (const Case& c : cases) {
    dir.write("languages.tsv", c.table);
    EXPECT_EQ(failureOf(dir.path()), c.code) << c.table;
  }
}

}  // namespace
