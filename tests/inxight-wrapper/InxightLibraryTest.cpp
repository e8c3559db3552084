/*
 * Checks what the wrapper does as a whole library: status names and messages, initialisation, null
 * sessions, the reuse of generators and the cap on open sessions. The library is one state shared
 * by the process and refuses a second initialisation, so a test that brings it up must also clean
 * it up. Fixture tests get both steps from WrapperTest; the plain tests either want the library
 * down or do the steps themselves. Trace lines and the size of each cache show what happened
 * behind the calls.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "inxight-wrapper/src/generator_cache.h"
#include "tests/inxight-wrapper/WrapperFixture.h"

namespace {

using namespace wrappertest;
using namespace std::chrono_literals;

// Collects the trace lines of the wrapper while it lives.
class TraceCapture {
 public:
  // The lines are static and outlive a capture, so they are emptied first; otherwise the lines of
  // an earlier test would be counted too.
  TraceCapture() {
    lines().clear();
    apiGlobals.setDebugTraceCallback(&record);
  }
  ~TraceCapture() { apiGlobals.setDebugTraceCallback(nullptr); }
  size_t count(const std::string& part) const {
    std::lock_guard lock(mutex());
    size_t found = 0;
    for (const std::string& line : lines()) found += line.find(part) != std::string::npos;
    return found;
  }

 private:
  // The callback is a plain function without a context argument, so it can reach the lines and
  // their mutex only through statics. This also means one capture at a time.
  static std::vector<std::string>& lines() {
    static std::vector<std::string> all;
    return all;
  }
  static std::mutex& mutex() {
    static std::mutex guard;
    return guard;
  }
  static void record(APIGlobals::QXTraceLevel, const BRSearchUtil::String& message, const char*,
                     int) {
    std::lock_guard lock(mutex());
    lines().emplace_back(message, message.getLength());
  }
};

TEST(InxightLibraryTest, StatusNames) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {{0, "IXS_OK"},
               {3, "IXS_UNINITIALIZED"},
               {13, "IXS_ENCODING_CONVERSION_FAILURE"},
               {20, "IXS_QXAPI_LANGUAGE_ID_EXCEPTION"},
               {23, "IXS_QXAPI_EXCEPTION"},
               {24, "IXS_UNKNOWN"},
               {-1, "IXS_UNKNOWN"}};
  // A code outside the table, such as -1, gets the same name as 24.
  for (const auto& c : cases) EXPECT_STREQ(inxight_status_name(c.code), c.name) << c.code;
}

TEST(InxightLibraryTest, MessagesAreCutTo511Bytes) {
  inxight_status status;
  // 600 bytes go in and 511 come out, still ended by a NUL, since the comparison reads the message
  // as a C string.
  inxight_set_status(status, IXS_ERROR, std::string(600, 'x'));
  EXPECT_EQ(std::string(status.message), std::string(511, 'x'));
}

TEST(InxightLibraryTest, UninitialisedLibraryRefusesSessions) {
  inxight_status status;
  // Without the fixture nothing has initialised the library here, and even a null session is
  // answered with the library's message, not the session's.
  EXPECT_EQ(inxight_open_session(1, &status), nullptr);
  EXPECT_EQ(status.code, IXS_UNINITIALIZED);
  EXPECT_STREQ(status.message, "Attempted to use uninitialized inxight library");
  EXPECT_EQ(inxight_get_status(nullptr, &status), nullptr);
  EXPECT_STREQ(status.message, "Attempted to use uninitialized inxight library");
}

TEST(InxightLibraryTest, MissingResourceDirectoryIsAKitFailure) {
  inxight_status status;
  EXPECT_EQ(inxight_initialize("/nonexistent/linguistics", &status), IXS_FILE_NOT_FOUND);
  EXPECT_NE(std::string(status.message), "");
  // A failed initialisation must leave the library unusable, so opening a session still gives
  // null.
  EXPECT_EQ(inxight_open_session(0, &status), nullptr);
}

TEST_F(WrapperTest, SecondInitialisationIsRefused) {
  inxight_status again;
  // The fixture has already initialised the library, so even the same valid directory is refused.
  EXPECT_EQ(inxight_initialize(resources().c_str(), &again), IXS_ERROR);
  EXPECT_STREQ(again.message, "attempted reinitialization of inxight library");
}

TEST_F(WrapperTest, NullSessions) {
  EXPECT_EQ(inxight_get_status(nullptr, &status), nullptr);
  EXPECT_EQ(status.code, IXS_UNINITIALIZED);
  EXPECT_STREQ(status.message, "Attempted to use unopened inxight session");
  EXPECT_EQ(inxight_close_session(nullptr, &status), IXS_UNINITIALIZED);
  EXPECT_STREQ(status.message, "Attempted to use unopened inxight session");
  int32_t error = 0;
  const char* text;
  unsigned length;
  bool group;
  EXPECT_FALSE(inxight_next_token(nullptr, &text, &length, &group, &error));
  EXPECT_EQ(error, IXS_UNINITIALIZED);
}

TEST_F(WrapperTest, ClosedSessionsGiveTheirGeneratorToTheNext) {
  TraceCapture trace;
  for (int round = 0; round < 3; ++round) {
    inxight_session* session = inxight_open_session(1, &status);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(inxight_close_session(session, &status), IXS_OK);
  }
  // Round one creates the generator and rounds two and three take it back from the cache. The
  // first count finds the line for the index cache, the second shows that no other creation was
  // traced.
  EXPECT_EQ(trace.count("Inxight-wrapper creating generator for index cache: total = 1"), 1u);
  EXPECT_EQ(trace.count("creating generator"), 1u);
  EXPECT_EQ(inxight_detail::cache_for_mode(1)->size(), 1u);
  EXPECT_EQ(inxight_detail::cache_for_mode(0)->size(), 0u);
}

// How many sessions of one cache can be open before the next one waits.
int sessionsBeforeBlocking(int mode, int probe) {
  inxight_status status;
  std::vector<inxight_session*> open;
  for (int i = 0; i < probe; ++i) {
    std::atomic<inxight_session*> opened{nullptr};
    // Each open runs in its own thread, because an open beyond the cap does not return and would
    // hang the test.
    std::thread opener([&] {
      inxight_status own;
      opened = inxight_open_session(mode, &own);
    });
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // An open that has given no session after two seconds counts as blocked.
    while (opened == nullptr && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    if (opened == nullptr) {
      // Blocked: free a slot so that the waiting opener can finish.
      inxight_close_session(open.front(), &status);
      // With a cap of 2 and a probe of 4, openers 0 and 1 succeed and opener 2 waits. Closing the
      // first session lets it finish, the join makes sure its session is stored, and after all are
      // closed the result is 2.
      open.erase(open.begin());
      opener.join();
      open.push_back(opened);
      for (inxight_session* session : open) inxight_close_session(session, &status);
      return i;
    }
    opener.join();
    open.push_back(opened);
  }
  for (inxight_session* session : open) inxight_close_session(session, &status);
  return probe;
}

TEST(InxightCapTest, EnvironmentSetsTheSessionCap) {
  // A leading number is enough, so "3 sessions" gives 3. An unset variable, zero, a negative
  // number and plain text all give the default of 4.
  const struct {
    const char* value;
    int cap;
  } cases[] = {{"2", 2}, {"3 sessions", 3}, {nullptr, 4}, {"0", 4}, {"-2", 4}, {"many", 4}};
  for (const auto& c : cases) {
    ScopedVariable variable("BRSEARCH_INXIGHT_SESSION_CAP", c.value);
    inxight_status status;
    ASSERT_EQ(inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status), IXS_OK);
    EXPECT_EQ(inxight_detail::cache_for_mode(0)->cap(), c.cap);
    EXPECT_EQ(inxight_detail::cache_for_mode(1)->cap(), c.cap);
    // Ends the round, since the next one needs a new initialisation to pick up its own value.
    inxight_cleanup(&status);
  }
}

TEST(InxightCapTest, SessionBeyondTheCapWaitsForAClose) {
  ScopedVariable variable("BRSEARCH_INXIGHT_SESSION_CAP", "2");
  inxight_status status;
  ASSERT_EQ(inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status), IXS_OK);
  EXPECT_EQ(sessionsBeforeBlocking(0, 4), 2);
  // The other cache has its own slots.
  inxight_session* query = inxight_open_session(0, &status);
  // One session of mode 0 stays open during this probe; if the caches shared their slots, the
  // result would be 1.
  EXPECT_EQ(sessionsBeforeBlocking(1, 4), 2);
  inxight_close_session(query, &status);
  inxight_cleanup(&status);
}

}  // namespace
