/*
 * Checks that a live ErrorCollector keeps level 3 messages off standard error until it is flushed
 * or destroyed, while a level 2 message passes at once. The tests reach it through Logger::log
 * alone, so building the collector is enough to put it in the path of the calling thread's errors.
 * Each test creates its StderrCapture first, so that the capture outlives the collector and sees
 * what its destructor releases.
 */
#include "searchutil/log/ErrorCollector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "searchutil/log/Logger.h"
#include "tests/support/StderrCapture.h"

using namespace BRSearchUtil;
using testsupport::StderrCapture;

namespace {

// The messages of an entry text, one per line, without time and thread.
std::string messages(const std::string& text) {
  std::string out;
  size_t start = 0;
  // The last line may lack a newline: end is then npos, substr stops at the end of the text, and
  // start moves to its size, which ends the loop.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    // The first quote followed by a space closes the thread attribute, so 10:20:30 thread="7" deep
    // becomes deep|. A line without one is kept whole.
    size_t quote = line.find("\" ");
    out += (quote == std::string::npos ? line : line.substr(quote + 2)) + "|";
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

TEST(ErrorCollector, HoldsErrorsUntilFlushedThenReleasesThemInOrder) {
  StderrCapture capture;
  auto collector = std::make_unique<ErrorCollector>();
  Logger::log(3, "first <one>", "f", 1, "Test");
  Logger::log(3, "second & two", "f", 2, "Test");
  Logger::log(2, "a warning passes", "f", 3, "Test");
  EXPECT_EQ(messages(capture.text()), "a warning passes|");
  EXPECT_EQ(collector->getMessages().size(), 2u);

  collector->flush();
  // Held errors come out as they were logged, not escaped twice.
  EXPECT_EQ(messages(capture.text()), "a warning passes|first <one>|second & two|");
  EXPECT_TRUE(collector->getMessages().empty());

  Logger::log(3, "third", "f", 4, "Test");
  EXPECT_EQ(collector->getMessages().size(), 1u);
  // Destroying the collector hands on what it still holds, here "third", without a flush.
  collector.reset();
  EXPECT_EQ(messages(capture.text()), "a warning passes|first <one>|second & two|third|");
}

TEST(ErrorCollector, NestedCollectorsPassErrorsOutward) {
  StderrCapture capture;
  {
    ErrorCollector outer;
    {
      ErrorCollector inner;
      Logger::log(3, "deep", "f", 1, "Test");
      EXPECT_EQ(inner.getMessages().size(), 1u);
      EXPECT_TRUE(outer.getMessages().empty());
      inner.flush();
      EXPECT_EQ(outer.getMessages().size(), 1u);
      // After flushing, the inner one collects again.
      Logger::log(3, "deeper", "f", 2, "Test");
      EXPECT_EQ(inner.getMessages().size(), 1u);
    }
    // The end of inner passed "deeper" on, which joins "deep" in outer; standard error stays empty
    // until outer ends too.
    EXPECT_EQ(outer.getMessages().size(), 2u);
    EXPECT_EQ(capture.text(), "");
  }
  EXPECT_EQ(messages(capture.text()), "deep|deeper|");
}

TEST(ErrorCollector, CollectsOnlyItsOwnThreadsErrors) {
  StderrCapture capture;
  ErrorCollector collector;
  std::thread other([] { Logger::log(3, "from elsewhere", "f", 1, "Test"); });
  other.join();
  EXPECT_TRUE(collector.getMessages().empty());
  EXPECT_EQ(messages(capture.text()), "from elsewhere|");
}

}  // namespace
