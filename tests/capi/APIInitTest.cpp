#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "capi/CQXAPIInit.h"
#include "capi/base/APIGlobals.h"
#include "platform/linguistics/ResourceLocation.h"
#include "tests/support/TempDir.h"

namespace {

using BRSearchUtil::String;
using testsupport::TempDir;

std::string script(const TempDir& dir, const std::string& body) {
  const std::string path = dir.write("fake-doc2text", "#!/bin/sh\n" + body + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

const std::string& resources() {
  static const std::string directory = lingkit::bundledResourceDirectory();
  return directory;
}

TEST(APIInitTest, StartsWithTheRealProgramAndCleansUpOnce) {
  String error;
  ASSERT_EQ(QXAPI_init(resources().c_str(), DOC2TEXT_PROGRAM, error), BRSearchUtil::OK)
      << static_cast<const char*>(error);
  EXPECT_TRUE(apiGlobals.isSocketLayerUp());
  EXPECT_TRUE(apiGlobals.isInxightUp());
  EXPECT_EQ(apiGlobals.getDoc2textCommand(), DOC2TEXT_PROGRAM);

  // The kit refuses to start twice.
  EXPECT_EQ(QXAPI_init(resources().c_str(), DOC2TEXT_PROGRAM, error), BRSearchUtil::ERROR);
  EXPECT_EQ(error,
            "Error initializing Inxight library: attempted reinitialization of inxight library");

  EXPECT_EQ(QXAPI_cleanup(error), BRSearchUtil::OK);
  EXPECT_FALSE(apiGlobals.isSocketLayerUp());
  EXPECT_FALSE(apiGlobals.isInxightUp());
  EXPECT_EQ(QXAPI_cleanup(error), BRSearchUtil::OK);
  EXPECT_EQ(apiGlobals.getDoc2textCommand(), DOC2TEXT_PROGRAM);
}

// A program that answers the first read passes as well as one that refuses
// its own executable with code 9.
TEST(APIInitTest, SelfTestOutcomes) {
  TempDir dir;
  struct Case {
    std::string body;
    BRSearchUtil::ErrorCode code;
    std::string error;
  };
  const std::string notExecutable = dir.write("not-executable", "#!/bin/sh\n");
  const Case cases[] = {
      {"exit 9", BRSearchUtil::OK, ""},
      {"printf '%32s' ''; read quit", BRSearchUtil::OK, ""},
      {"exit 3", BRSearchUtil::ERROR,
       " on itself (received error code 3 but expected 9\n"
       "doc2text process terminated with error code 3"},
      {"kill -KILL $$", BRSearchUtil::ERROR,
       " on itself (received error code 137 but expected 9\n"
       "doc2text process terminated with error code 137"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string program = script(dir, c.body);
    String error;
    EXPECT_EQ(QXAPI_init(resources().c_str(), program.c_str(), error), c.code);
    if (c.code != BRSearchUtil::OK) {
      EXPECT_EQ(std::string(error), "Unable invoke doc2text command " + program + c.error);
    }
    EXPECT_EQ(apiGlobals.isInxightUp(), c.code == BRSearchUtil::OK);
    EXPECT_EQ(apiGlobals.getDoc2textCommand(), program.c_str());
    EXPECT_EQ(QXAPI_cleanup(error), BRSearchUtil::OK);
  }
  String error;
  EXPECT_EQ(QXAPI_init(resources().c_str(), notExecutable.c_str(), error), BRSearchUtil::ERROR);
  EXPECT_EQ(std::string(error), "Unable invoke doc2text command " + notExecutable +
                                    " on itself (received error code 13 but expected 9\n"
                                    "Unable to create child process.  Windows error code 13");
  QXAPI_cleanup(error);
}

TEST(APIInitTest, MissingProgramLeavesOnlyTheSocketLayerUp) {
  TempDir dir;
  String error;
  const std::string missing = dir.file("no-such-program");
  EXPECT_EQ(QXAPI_init(resources().c_str(), missing.c_str(), error), BRSearchUtil::ERROR);
  EXPECT_EQ(std::string(error),
            "Error initializing API library.  Invalid doc2text command " + missing);
  EXPECT_TRUE(apiGlobals.isSocketLayerUp());
  EXPECT_FALSE(apiGlobals.isInxightUp());
  EXPECT_EQ(QXAPI_cleanup(error), BRSearchUtil::OK);
  EXPECT_FALSE(apiGlobals.isSocketLayerUp());
}

TEST(APIInitTest, KitDirectoryFailuresAndTheDefaultDirectory) {
  String error;
  EXPECT_EQ(QXAPI_init("/nonexistent/lang", DOC2TEXT_PROGRAM, error), BRSearchUtil::ERROR);
  EXPECT_EQ(std::string(error).rfind("Error initializing Inxight library: ", 0), 0u);
  EXPECT_FALSE(apiGlobals.isInxightUp());
  QXAPI_cleanup(error);

  // Without a directory the kit is looked for two folders up.
  TempDir dir;
  std::filesystem::create_directories(dir.file("inxight-3.3"));
  std::filesystem::create_directory_symlink(resources(), dir.file("inxight-3.3/lang"));
  std::filesystem::create_directories(dir.file("a/b"));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.file("a/b"));
  const BRSearchUtil::ErrorCode code = QXAPI_init(nullptr, DOC2TEXT_PROGRAM, error);
  std::filesystem::current_path(previous);
  EXPECT_EQ(code, BRSearchUtil::OK) << static_cast<const char*>(error);
  EXPECT_EQ(QXAPI_cleanup(error), BRSearchUtil::OK);
}

}  // namespace
