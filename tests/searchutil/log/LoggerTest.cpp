/*
 * Checks where Logger sends a message: to standard error, to the logging library, or to the trace,
 * event and cluster files that the flags of its level select. Fakes registered with Logger stand
 * in for the files and the cluster lock and record what reaches them. Files, lock, flags and
 * library level are process-wide, so the fixture puts them back after each test. The last test
 * covers logging from a destructor while the thread has a cancellation pending.
 */
#include "searchutil/log/Logger.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/quillbook/Quillbook.h"
#include "searchutil/base/Thread.h"
#include "tests/support/StderrCapture.h"

using namespace BRSearchUtil;
using testsupport::StderrCapture;

namespace {

// Keeps each entry before it answers, so entries also counts the writes that are told to fail
// through answer.
struct RecordingFile : LogFileInterface {
  std::vector<std::pair<std::string, std::string>> entries;  // message, attributes
  int flushes = 0;
  ErrorCode answer = OK;
  ErrorCode write(const String& message, const String& attributes, bool) override {
    entries.emplace_back(std::string(message), std::string(attributes));
    return answer;
  }
  ErrorCode flush() override {
    ++flushes;
    return OK;
  }
  String getFileName() override { return "recording.log"; }
};

struct FakeLock : ClusterLockInterface {
  ErrorCode answer = OK;
  // Goes up on a successful acquire and down on release, so 0 after a call means that the lock was
  // given back. A failed acquire leaves it alone, and a release after one would show as -1.
  int held = 0;
  double timeout = 0;
  ErrorCode acquire(double t) override {
    timeout = t;
    if (answer == OK) ++held;
    return answer;
  }
  void release() override { --held; }
};

class LoggerTest : public ::testing::Test {
 protected:
  // Starts each test with the library's level unset, whatever the environment of the test run
  // holds.
  void SetUp() override { quillbook(nullptr); }
  void TearDown() override {
    for (auto role :
         {Logger::LogFileRole::TRACE, Logger::LogFileRole::EVENT, Logger::LogFileRole::CLUSTER})
      Logger::setLogFile(role, nullptr);
    Logger::setClusterLock(nullptr, 5.0);
    // The flags for levels 0 to 4 in table 1, the table that log() uses: 1 selects the trace file,
    // 3 the trace and event files, 0 neither. They have to be written back because a test may
    // change them.
    const unsigned char tableB[] = {0, 1, 3, 3, 3};
    for (int level = 0; level < 5; ++level) Logger::setLogFlags(level, tableB[level], 1);
    quillbook(nullptr);
  }
  static void quillbook(const char* level) {
    if (level)
      setenv("QUILLBOOK_LEVEL", level, 1);
    else
      unsetenv("QUILLBOOK_LEVEL");
    // The environment is changed first, since the new level takes effect through this call. The
    // name given here starts each line the library writes.
    ExInit("logtest", 0);
  }
  // The attribute as Logger writes it for the calling thread, with the closing space that precedes
  // the message.
  static std::string thread() {
    return "thread=\"" + std::to_string(static_cast<unsigned long>(pthread_self())) + "\" ";
  }
};

TEST_F(LoggerTest, WarningsAndErrorsGoToStandardErrorUnescaped) {
  StderrCapture capture;
  Logger::log(2, "a<b", "f.cpp", 1, "Test");
  // The newline at the end of the message must not be doubled; the pattern below allows one per
  // entry.
  Logger::log(3, "broken & gone\n", "f.cpp", 2, "Test");
  std::string text = capture.text();
  std::regex expected("\\d\\d:\\d\\d:\\d\\d " + thread() + "a<b\n" + "\\d\\d:\\d\\d:\\d\\d " +
                      thread() + "broken & gone\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST_F(LoggerTest, LowLevelsReachOnlyTheLoggingLibraryWhenItAsks) {
  {
    // The inner block ends this capture before the library is set up again and a second capture
    // starts.
    StderrCapture capture;
    Logger::log(0, "quiet", "IndexRecordID.cpp", 44, "IndexRecordID");
    EXPECT_EQ(capture.text(), "");
  }
  quillbook("0");
  StderrCapture capture;
  Logger::log(0, "creating", "IndexRecordID.cpp", 44, "IndexRecordID");
  Logger::log(1, "x<y", "s.cpp", 3, "Socket", "status");
  // The message with a tag is wrapped and escaped, the one without goes out as it is. Level 0 is
  // named "detail" and level 1 "information".
  EXPECT_EQ(capture.text(),
            "logtest IndexRecordID detail IndexRecordID.cpp:44: creating\n"
            "logtest Socket information s.cpp:3:  <status>x&lt;y</status>\n");
}

TEST_F(LoggerTest, RegisteredLogFilesGetWhatTheFlagsSelect) {
  auto trace = std::make_shared<RecordingFile>();
  auto event = std::make_shared<RecordingFile>();
  Logger::setLogFile(Logger::LogFileRole::TRACE, trace);
  Logger::setLogFile(Logger::LogFileRole::EVENT, event);
  StderrCapture capture;

  Logger::log(0, "level zero", "f", 1, "Test");  // flags 0: nowhere
  Logger::log(1, "level one", "f", 2, "Test");   // flags 1: trace
  Logger::log(2, "a<b", "f", 3, "Test");         // flags 3: both, escaped and tagged
  Logger::log(3, "failure", "f", 4, "Test");     // flags 3, then both flushed
  // Changes table 1, which log() and isLogEnabled() without a table argument consult; table 0
  // still routes level 1 to the cluster log, as checked at the end.
  Logger::setLogFlags(1, Logger::EVENT_LOG, 1);
  Logger::log(1, "moved", "f", 5, "Test");

  using Entry = std::pair<std::string, std::string>;
  // Levels 2 and 3 arrive escaped, inside a tag and with the thread as attribute; level 1 arrives
  // bare with no attributes.
  std::vector<Entry> traceExpected = {{"level one", ""},
                                      {" <warning>a&lt;b</warning>\n", thread()},
                                      {" <error>failure</error>\n", thread()}};
  std::vector<Entry> eventExpected = {{" <warning>a&lt;b</warning>\n", thread()},
                                      {" <error>failure</error>\n", thread()},
                                      {"moved", ""}};
  EXPECT_EQ(trace->entries, traceExpected);
  EXPECT_EQ(event->entries, eventExpected);
  // One flush for four or so entries: the error alone causes it, so that it is on disk even if the
  // process ends soon after.
  EXPECT_EQ(trace->flushes, 1);
  EXPECT_EQ(event->flushes, 1);
  EXPECT_TRUE(Logger::isLogEnabled(Logger::EVENT_LOG, 1));
  EXPECT_FALSE(Logger::isLogEnabled(Logger::TRACE_LOG, 1));
  EXPECT_TRUE(Logger::isLogEnabled(Logger::CLUSTER_LOG, 1, 0));  // table A
  // A level beyond the table counts as disabled.
  EXPECT_FALSE(Logger::isLogEnabled(Logger::TRACE_LOG, 9));
}

TEST_F(LoggerTest, ClusterLogIsWrittenUnderItsLockAndFailuresAreLogged) {
  auto cluster = std::make_shared<RecordingFile>();
  auto lock = std::make_shared<FakeLock>();
  Logger::setLogFile(Logger::LogFileRole::CLUSTER, cluster);
  Logger::setClusterLock(lock, 2.5);
  StderrCapture capture;
  unsigned char flags = Logger::getLogFlags(1, 0);  // table A routes everywhere

  Logger::routeLogMessage(flags, 1, "node joined", "f", 1, "ClusterMonitor");
  EXPECT_EQ(lock->timeout, 2.5);
  // The lock must be free again after the write; a lock kept here would block the other users of
  // the cluster log.
  EXPECT_EQ(lock->held, 0);
  ASSERT_EQ(cluster->entries.size(), 1u);
  EXPECT_EQ(cluster->entries[0].first, "node joined");
  EXPECT_EQ(capture.text(), "");

  cluster->answer = FILE_OPEN_FAILED;
  Logger::routeLogMessage(flags, 1, "second", "f", 2, "ClusterMonitor");
  // A failed write must release the lock too.
  EXPECT_EQ(lock->held, 0);
  lock->answer = EC_LOCK_ERROR;
  Logger::routeLogMessage(flags, 1, "third", "f", 3, "ClusterMonitor");
  // "second" was recorded although its write failed; "third" never reached the file, because the
  // lock was refused first.
  EXPECT_EQ(cluster->entries.size(), 2u);

  std::string text = capture.text();
  EXPECT_NE(text.find(thread() + "Could not write: second to cluster log\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(thread() +
                      "Couldn't acquire cluster mutex lock for cluster logging : EC_LOCK_ERROR\n"),
            std::string::npos)
      << text;
}

// Shared by the test and its thread without a lock, hence the atomics.
struct CancelledLogger {
  std::atomic<bool> cancelRequested{false};
  std::atomic<bool> loggedInDestructor{false};
  std::atomic<bool> afterCancellationPoint{false};
};

struct LogsWhenDestroyed {
  CancelledLogger* probe;
  // Writing to standard error can be a cancellation point. If the pending cancellation unwound the
  // thread from within this destructor, which may not throw, the process would be terminated.
  ~LogsWhenDestroyed() {
    Logger::log(2, "closing down", "f", 1, "Test");
    Logger::log(3, "closed with an error", "f", 2, "Test");
    probe->loggedInDestructor = true;
  }
};

void* logAfterCancel(void* raw) {
  auto* probe = static_cast<CancelledLogger*>(raw);
  // A busy wait: no cancellation point before the destructor below runs.
  for (long i = 0; i < 2000000000L && !probe->cancelRequested; ++i) {
  }
  {
    LogsWhenDestroyed logs{probe};
  }
  // The cancellation, still pending after the logging, takes effect here, so the next line must
  // not run.
  Thread::testCancel();
  probe->afterCancellationPoint = true;
  return nullptr;
}

TEST_F(LoggerTest, LoggingFromADestructorOfACancelledThreadDoesNotUnwindIt) {
  StderrCapture capture;
  CancelledLogger probe;
  Thread thread(logAfterCancel, &probe, "cancelled-logger");
  ASSERT_EQ(thread.lastResult(), 0);
  EXPECT_TRUE(thread.cancel());
  // Set after cancel(), so that the request is already pending when the destructor logs.
  probe.cancelRequested = true;
  void* result = nullptr;
  EXPECT_TRUE(thread.join(&result));
  EXPECT_EQ(result, PTHREAD_CANCELED);
  EXPECT_TRUE(probe.loggedInDestructor);
  EXPECT_FALSE(probe.afterCancellationPoint);
  EXPECT_NE(capture.text().find("closed with an error"), std::string::npos);
}

}  // namespace
