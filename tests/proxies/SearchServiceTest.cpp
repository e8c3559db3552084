#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>

#include "capi/base/APIGlobals.h"
#include "platform/host/BAObjectNotInitializedException.h"
#include "platform/linguistics/ResourceLocation.h"
#include "proxies/SearchService.h"

namespace {

using com::brindle::basalt::exceptions::BAObjectNotInitializedException;
using com::brindle::basalt::impl::search::SearchService;
using com::brindle::bedrock::util::FrameworkString;
namespace bedrock = com::brindle::bedrock::util;

const FrameworkString& resources() {
  static const FrameworkString directory(lingkit::bundledResourceDirectory());
  return directory;
}

void initWith(const FrameworkString& directory, const FrameworkString& doc2text,
              const FrameworkString& application = u"tests") {
  SearchService::Init(directory, doc2text, false, application, true);
}

// The exception type and text that a call throws, as one comparable string.
template <class Call>
std::string failureOf(Call&& call) {
  try {
    call();
  } catch (const bedrock::XPException& e) {
    return std::string(typeid(e).name()) + ": " + e.what();
  }
  return "no exception";
}

template <class E>
std::string failure(const std::string& text) {
  return std::string(typeid(E).name()) + ": " + text;
}

std::string notInitialized() {
  return failure<BAObjectNotInitializedException>(
      "SearchService.Init() must complete before a SearchService instance can be provided.");
}

TEST(SearchService, NoInstanceBeforeInitOrAfterShutDown) {
  SearchService::ShutDown();  // nothing to do, nothing raised
  EXPECT_EQ(notInitialized(), failureOf([] { SearchService::GetInstance(); }));
  initWith(resources(), DOC2TEXT_PROGRAM);
  const auto service = SearchService::GetInstance();
  ASSERT_TRUE(service);
  EXPECT_EQ(service, SearchService::GetInstance());
  SearchService::ShutDown();
  EXPECT_EQ(notInitialized(), failureOf([] { SearchService::GetInstance(); }));
  SearchService::ShutDown();
}

TEST(SearchService, ArgumentsAreCheckedInOrder) {
  const std::string noDirectory = failure<bedrock::XPIllegalArgumentException>(
      "Unable to initialize search api: no Inxight directory specified.");
  const std::string noDoc2text = failure<bedrock::XPIllegalArgumentException>(
      "Unable to initialize search api: no doc2text command specified.");
  const struct {
    FrameworkString directory;
    FrameworkString doc2text;
    std::string expected;
  } cases[] = {
      {u"", u"", noDirectory},
      {nullptr, DOC2TEXT_PROGRAM, noDirectory},
      {resources(), u"", noDoc2text},
      {resources(), nullptr, noDoc2text},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, failureOf([&] { initWith(c.directory, c.doc2text); }));
  }
  EXPECT_FALSE(apiGlobals.isSocketLayerUp());
  EXPECT_EQ(notInitialized(), failureOf([] { SearchService::GetInstance(); }));
}

// A start-up that fails once the core is up must take the core down again,
// or no later start-up could succeed.
TEST(SearchService, FailedInitLeavesThingsAsTheyWere) {
  const std::string missing = "/nonexistent/doc2text";
  EXPECT_EQ(failure<bedrock::XPException>(
                "Error initializing API library.  Invalid doc2text command " + missing),
            failureOf([&] { initWith(resources(), missing); }));
  EXPECT_EQ(failure<bedrock::XPNullPointerException>("Attempt to convert a null String"),
            failureOf([] { initWith(resources(), DOC2TEXT_PROGRAM, nullptr); }));
  EXPECT_FALSE(apiGlobals.isSocketLayerUp());
  EXPECT_FALSE(apiGlobals.isInxightUp());
  EXPECT_EQ(notInitialized(), failureOf([] { SearchService::GetInstance(); }));

  initWith(resources(), DOC2TEXT_PROGRAM);
  EXPECT_TRUE(SearchService::GetInstance());
  SearchService::ShutDown();
}

TEST(SearchService, SecondInitIsRefusedAndChangesNothing) {
  initWith(resources(), DOC2TEXT_PROGRAM);
  const auto service = SearchService::GetInstance();
  EXPECT_EQ(failure<bedrock::XPException>(
                "Attempt to initialize a SearchService that has already been initialized."),
            failureOf([] { initWith(u"", u""); }));
  EXPECT_EQ(service, SearchService::GetInstance());
  EXPECT_TRUE(apiGlobals.isInxightUp());
  SearchService::ShutDown();
  initWith(resources(), DOC2TEXT_PROGRAM);  // a clean shut-down allows a new start
  SearchService::ShutDown();
}

// With framework logging on, the core's traces reach the logging library's
// component "Search" at the levels that it records; with it off, Init sets no
// hooks and the core traces nothing.
TEST(SearchService, TraceHooksOnlyWithFrameworkLogging) {
  apiGlobals.setDebugTraceCallback(nullptr);
  apiGlobals.setTraceLevelCallback(nullptr);
  ::setenv("QUILLBOOK_LEVEL", "warning", 1);
  const auto traceBoth = [] {
    qxTrace(APIGlobals::TRACE_STEP, [] { return BRSearchUtil::String("CQXTest::run() step"); });
    qxTrace(APIGlobals::TRACE_FAILURE, [] { return BRSearchUtil::String("CQXTest::run() end"); });
  };

  SearchService::Init(resources(), DOC2TEXT_PROGRAM, false, u"quiet", true);
  EXPECT_FALSE(apiGlobals.hasDebugTraceCallback());
  testing::internal::CaptureStderr();
  traceBoth();
  const std::string quiet = testing::internal::GetCapturedStderr();
  SearchService::ShutDown();

  SearchService::Init(resources(), DOC2TEXT_PROGRAM, true, u"loud", true);
  EXPECT_FALSE(apiGlobals.isTraceOn(APIGlobals::TRACE_STEP));
  EXPECT_TRUE(apiGlobals.isTraceOn(APIGlobals::TRACE_PROBLEM));
  testing::internal::CaptureStderr();
  traceBoth();
  const std::string loud = testing::internal::GetCapturedStderr();
  SearchService::ShutDown();
  apiGlobals.setDebugTraceCallback(nullptr);
  apiGlobals.setTraceLevelCallback(nullptr);
  ::unsetenv("QUILLBOOK_LEVEL");

  EXPECT_EQ(std::string::npos, quiet.find("CQXTest::run()"));
  EXPECT_NE(std::string::npos, loud.find("loud Search error "));
  EXPECT_NE(std::string::npos, loud.find(": CQXTest::run() end\n"));
  EXPECT_EQ(std::string::npos, loud.find("CQXTest::run() step"));
}

TEST(SearchService, SettingsReadAndWriteTheCoresValues) {
  initWith(resources(), DOC2TEXT_PROGRAM);
  const auto service = SearchService::GetInstance();
  EXPECT_EQ(1000000, service->GetMaxExternalFieldBytes());
  EXPECT_EQ(0, service->GetSearchableTimeout());
  service->SetMaxExternalFieldBytes(4096);
  service->SetSearchableTimeout(30);
  EXPECT_EQ(4096, apiGlobals.getMaxExternalFieldBytes());
  EXPECT_EQ(30, service->GetSearchableTimeout());
  SearchService::ShutDown();
}

}  // namespace
