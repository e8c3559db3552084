#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "searchutil/base/Time.h"
#include "searchutil/io/FileUtil.h"
#include "searchutil/log/Logger.h"
#include "searchutil/logfile/LogFile.h"
#include "searchutil/logfile/LogFiles.h"
#include "tests/support/TempDir.h"

namespace BRSearchUtil {
namespace {

using testsupport::readFile;

TEST(LogFileTest, EntriesCarryTimestampNodeAndAttributes) {
  testsupport::TempDir dir;
  String path(dir.file("cluster.log").c_str());
  LogFile log(path, false, "node7");
  EXPECT_EQ(log.write("lost", false), FILE_OPEN_FAILED);  // not open yet
  ASSERT_EQ(log.write("first", "kind=\"a\"", true), OK);
  ASSERT_EQ(log.write("second\n", true), OK);
  std::string text = readFile(dir.file("cluster.log"));
  std::string stamp = std::string(isoTimestamp(0, false)).substr(0, 10);
  EXPECT_NE(text.find("<entry timestamp=\"" + stamp), std::string::npos) << text;
  EXPECT_NE(text.find("\"  node=\"node7\" kind=\"a\" >\nfirst\n</entry>\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(">\nsecond\n</entry>\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("lost"), std::string::npos);
  EXPECT_EQ(log.getFileName(), path);
}

TEST(LogFileTest, DailyFileCarriesTheDateAndAFailedWriteIsReported) {
  testsupport::TempDir dir;
  LogFile daily(String(dir.file("run-trace").c_str()), true, "");
  ASSERT_EQ(daily.open(), OK);
  EXPECT_EQ(daily.open(), FILE_OPEN_FAILED);  // already open
  EXPECT_EQ(daily.write("x", false), OK);
  daily.close();
  EXPECT_TRUE(fileExists(String((dir.file("run-trace-") + std::string(dateStamp())).c_str())));

  LogFile full(String("/dev/full"), false, "");
  ASSERT_EQ(full.open(), OK);
  full.setFlushEachEntry(true);
  EXPECT_NE(full.write("nowhere to go", false), OK);
}

TEST(LogFileTest, ClusterLogRotatesAndSetsLaterLogsAside) {
  testsupport::TempDir dir;
  String home(dir.path().c_str());
  ASSERT_EQ(initClusterLog("logfile-test", home + "/missing", 1.0), 1);
  ASSERT_EQ(initClusterLog("logfile-test", home, 1.0), 0);
  Logger::routeLogMessage(Logger::CLUSTER_LOG, 1, "into the cluster log", __FILE__, __LINE__,
                          "LogFileTest");
  EXPECT_NE(readFile(dir.file("cluster.log")).find("into the cluster log"), std::string::npos);

  ASSERT_EQ(rotateClusterLog(IndexRecordID(1, 2, 3)), OK);
  EXPECT_NE(readFile(dir.file("1_2_3.log")).find("into the cluster log"), std::string::npos);
  EXPECT_NE(readFile(dir.file("cluster.log")).find("log rotated"), std::string::npos);

  dir.write("5_0_0.log", "later");
  dir.write("0_9_9.log", "earlier");
  ASSERT_EQ(moveObsoleteLogs(IndexRecordID(1, 2, 3)), OK);
  EXPECT_EQ(readFile(dir.file("obsolete_logs/obsolete_5_0_0.log")), "later");
  EXPECT_EQ(readFile(dir.file("0_9_9.log")), "earlier");
  EXPECT_TRUE(fileExists(String(dir.file("1_2_3.log").c_str())));
  EXPECT_NE(readFile(dir.file("cluster.log")).find("obsolete logs moved"), std::string::npos);
  closeClusterLog();
}

}  // namespace
}  // namespace BRSearchUtil
