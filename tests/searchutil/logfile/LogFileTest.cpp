/*
 * Checks LogFile's entry format, daily names and pruning, and the cluster log functions that
 * rotate the log and set later logs aside. The tests work on real files in temporary folders and
 * read them back. The cluster log is process-wide, so a test that opens it also closes it. Two
 * tests steer the surroundings to reach rare paths: one puts a folder where the log should be, the
 * other changes the time zone to turn the day.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "searchutil/base/Time.h"
#include "searchutil/io/FileUtil.h"
#include "searchutil/log/Logger.h"
#include "searchutil/logfile/LogFile.h"
#include "searchutil/logfile/LogFiles.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/TempDir.h"

namespace BRSearchUtil {
namespace {

using testsupport::readFile;

TEST(LogFileTest, EntriesCarryTimestampNodeAndAttributes) {
  testsupport::TempDir dir;
  String path(dir.file("cluster.log").c_str());
  LogFile log(path, false, "node7");
  EXPECT_EQ(log.write("lost", false), FILE_OPEN_FAILED);  // not open yet
  // The last argument lets write() open the file itself; without it, the write above failed.
  ASSERT_EQ(log.write("first", "kind=\"a\"", true), OK);
  // The message already ends in a newline, and the entry must not get an empty line from it.
  ASSERT_EQ(log.write("second\n", true), OK);
  std::string text = readFile(dir.file("cluster.log"));
  // The first ten characters are the date, so the check does not depend on the time of day.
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
  // /dev/full accepts an open but fails each write for lack of space. With buffering, the error
  // would show up only later, so the entry has to be flushed for write() to report it.
  full.setFlushEachEntry(true);
  EXPECT_NE(full.write("nowhere to go", false), OK);
}

TEST(LogFileTest, ClusterLogRotatesAndSetsLaterLogsAside) {
  testsupport::TempDir dir;
  String home(dir.path().c_str());
  // A folder that does not exist is refused with 1, and the next call can still set the log up.
  ASSERT_EQ(initClusterLog("logfile-test", home + "/missing", 1.0), 1);
  ASSERT_EQ(initClusterLog("logfile-test", home, 1.0), 0);
  Logger::routeLogMessage(Logger::CLUSTER_LOG, 1, "into the cluster log", __FILE__, __LINE__,
                          "LogFileTest");
  EXPECT_NE(readFile(dir.file("cluster.log")).find("into the cluster log"), std::string::npos);

  ASSERT_EQ(rotateClusterLog(IndexRecordID(1, 2, 3)), OK);
  // The old log takes its name from the record ID, and a fresh cluster.log starts with a note of
  // the rotation.
  EXPECT_NE(readFile(dir.file("1_2_3.log")).find("into the cluster log"), std::string::npos);
  EXPECT_NE(readFile(dir.file("cluster.log")).find("log rotated"), std::string::npos);

  // Logs are compared with 1_2_3 by ID, first number first: 5_0_0 is later and moves, 0_9_9 is
  // earlier in spite of its nines and stays. The log of 1_2_3 itself stays too.
  dir.write("5_0_0.log", "later");
  dir.write("0_9_9.log", "earlier");
  ASSERT_EQ(moveObsoleteLogs(IndexRecordID(1, 2, 3)), OK);
  EXPECT_EQ(readFile(dir.file("obsolete_logs/obsolete_5_0_0.log")), "later");
  EXPECT_EQ(readFile(dir.file("0_9_9.log")), "earlier");
  EXPECT_TRUE(fileExists(String(dir.file("1_2_3.log").c_str())));
  EXPECT_NE(readFile(dir.file("cluster.log")).find("obsolete logs moved"), std::string::npos);
  closeClusterLog();
}

// The first attempt to write the fresh cluster log finds a folder in its
// place, which goes once the failure has been logged; the second attempt
// succeeds.
TEST(LogFileTest, AFailedRestartOfTheClusterLogIsLoggedInItsOwnWords) {
  // rotateClusterLog names the error code in its message; moveObsoleteLogs has a text without one.
  const std::string rotated = std::string("after rotating, cannot open cluster log, error: ") +
                              static_cast<const char*>(errorCodeName(FILE_OPEN_FAILED));
  const struct {
    ErrorCode (*maintain)(const IndexRecordID&);
    std::string logged;
  } cases[] = {
      {rotateClusterLog, rotated},
      {moveObsoleteLogs, "after renaming, cannot open new cluster log"},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    ASSERT_EQ(initClusterLog("logfile-test", dir.path().c_str(), 1.0), 0);
    // Writes an entry so that cluster.log exists; its disappearance is the sign that the
    // maintenance thread has renamed it.
    Logger::routeLogMessage(Logger::CLUSTER_LOG, 1, "before", __FILE__, __LINE__, "LogFileTest");
    const std::string log = dir.file("cluster.log");
    ASSERT_TRUE(fileExists(log.c_str()));
    testsupport::StderrCapture capture;
    // Starts as a failure, so OK can only come from the thread. It is read after the join.
    ErrorCode result = ERROR;
    std::thread maintenance([&] { result = c.maintain(IndexRecordID(1, 2, 3)); });
    // One limit for both waiting loops, so that a missed step fails the test instead of hanging
    // it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fileExists(log.c_str()) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The folder makes the thread's attempt to open the log fail. EXPECT is used from here to the
    // join, since an early return would destroy a running thread.
    EXPECT_EQ(::mkdir(log.c_str(), 0700), 0) << c.logged;
    while (capture.text().find(c.logged) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Removed only after the failure was logged, which makes way for the second attempt.
    EXPECT_EQ(::rmdir(log.c_str()), 0) << c.logged;
    maintenance.join();
    EXPECT_EQ(result, OK) << c.logged;
    // The failure is the whole line.
    EXPECT_NE(capture.text().find(c.logged + "\n"), std::string::npos) << capture.text();
    closeClusterLog();
  }
}

// The current folder and the time zone of the process, set for a test and
// put back afterwards.
class Surroundings {
 public:
  explicit Surroundings(const std::string& folder) {
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
    // Tells an unset TZ from an empty one, which mean different things when put back.
    hadZone_ = std::getenv("TZ") != nullptr;
    // A descriptor leads back to the folder without needing its path.
    folder_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (::chdir(folder.c_str()) != 0) ADD_FAILURE() << "cannot enter " << folder;
  }
  ~Surroundings() {
    if (::fchdir(folder_) != 0) ADD_FAILURE() << "cannot go back";
    ::close(folder_);
    if (hadZone_) {
      ::setenv("TZ", savedZone_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would close folder_ a second time and restore the surroundings twice.
  Surroundings(const Surroundings&) = delete;
  Surroundings& operator=(const Surroundings&) = delete;

  static void setZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  int folder_ = -1;
  std::string savedZone_;
  bool hadZone_ = false;
};

void makeOld(const std::string& path, int days) {
  // Access and modification time, both set to whole seconds: 400 days back is 34,560,000 seconds.
  timespec times[2] = {};
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - days * 86400L;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The day turns by moving the process from the first time zone east of
// the date line to the last one west of it, 26 hours apart.
TEST(LogFileTest, ADailyFileInTheCurrentFolderPrunesItsOldFilesWhenTheDayTurns) {
  testsupport::TempDir dir;
  // Declared after dir, so it is destroyed first and the process leaves the folder before dir
  // goes.
  Surroundings here(dir.path());
  makeOld(dir.write("trace-2020-01-01", "old"), 400);
  makeOld(dir.write("event-2020-01-01", "old, of another log"), 400);
  dir.write("trace-2020-01-02", "old name, recent change");

  // POSIX zone strings count the offset westward, so -14 means 14 hours ahead of UTC and +12 below
  // means 12 hours behind. At 01:00 on the 20th in the first zone it is 23:00 on the 18th in the
  // second, so the date differs at any hour.
  Surroundings::setZone("<+14>-14");
  LogFile log("trace", true, "");
  log.setMaxAgeDays(30);
  ASSERT_EQ(log.open(), OK);
  // Kept now, because the next write switches to a file with another date.
  std::string first(log.getFileName());
  Surroundings::setZone("<-12>+12");
  ASSERT_EQ(log.write("a day later", false), OK);
  log.close();

  // Only the first file is both this log's own and unchanged for more than 30 days. The event file
  // belongs to another log, and trace-2020-01-02 has an old name but a recent change, so the age
  // comes from the file's time, not its name.
  EXPECT_FALSE(fileExists("trace-2020-01-01"));
  EXPECT_TRUE(fileExists("event-2020-01-01"));
  EXPECT_TRUE(fileExists("trace-2020-01-02"));
  EXPECT_TRUE(fileExists(first.c_str()));
  EXPECT_NE(std::string(log.getFileName()), first);
  EXPECT_NE(readFile(dir.file(std::string(log.getFileName()))).find("a day later"),
            std::string::npos);
}

}  // namespace
}  // namespace BRSearchUtil
