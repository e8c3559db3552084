/*
 * Checks the logging calls by setting the level in the environment, calling ExInit, and reading
 * back what reaches standard error. ExInit comes after the variable is set and before components
 * are defined, so each test begins with its own level. Components are then defined by name, and
 * their handles go into ExGetFlag and ExLog.
 */
#include "platform/quillbook/Quillbook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/StderrCapture.h"

namespace {

using testsupport::StderrCapture;

void initWithLevel(const char* level) {
  // Null removes the variable, while an empty string sets it to nothing; the tests treat these as
  // two separate cases.
  if (level == nullptr)
    unsetenv("QUILLBOOK_LEVEL");
  else
    setenv("QUILLBOOK_LEVEL", level, 1);
  ExInit("quilltest", 0);
}

TEST(Quillbook, SilentWithoutLevel) {
  initWithLevel(nullptr);
  StderrCapture capture;
  int component = ExDefineComponent("Search");
  for (int level = 0; level <= 3; ++level) {
    EXPECT_EQ(ExGetFlag(component, level), 0);
    ExLog(component, level, "hidden", "file.cpp", 1);
  }
  EXPECT_EQ(capture.text(), "");
}

TEST(Quillbook, LevelNamesLowestLevelWritten) {
  struct Case {
    const char* setting;
    int lowest;  // 4: nothing is written
  };
  // Numbers and names both work, but the whole setting has to fit: "2x" is not read as 2 and
  // writes nothing, like an unknown word. With "2", levels 2 and 3 are on, 0 and 1 off.
  const Case cases[] = {{"0", 0},     {"2", 2},    {"3", 3}, {"detail", 0}, {"warning", 2},
                        {"error", 3}, {"loud", 4}, {"", 4},  {"2x", 4},     {"information", 1}};
  for (const Case& c : cases) {
    initWithLevel(c.setting);
    int component = ExDefineComponent("Levels");
    for (int level = 0; level <= 3; ++level)
      EXPECT_EQ(ExGetFlag(component, level) != 0, level >= c.lowest)
          << "setting '" << c.setting << "' level " << level;
  }
}

TEST(Quillbook, ComponentsAreStableAndUnknownHandlesRefused) {
  initWithLevel("0");
  int search = ExDefineComponent("Search");
  EXPECT_GT(search, 0);
  EXPECT_EQ(ExDefineComponent("Search"), search);
  EXPECT_NE(ExDefineComponent("Logger"), search);
  // 0 is never a valid handle, and an unknown one counts as switched off even at the highest
  // level.
  EXPECT_EQ(ExGetFlag(0, 3), 0);
  EXPECT_EQ(ExGetFlag(99999, 3), 0);
  StderrCapture capture;
  ExLog(99999, 3, "nobody", "f", 1);
  EXPECT_EQ(capture.text(), "");
}

TEST(Quillbook, WritesOneLinePerMessageWithItsPlace) {
  initWithLevel("warning");
  int component = ExDefineComponent("Search");
  StderrCapture capture;
  ExLog(component, 1, "too low", "a.cpp", 5);
  ExLog(component, 2, "disk nearly full", "b.cpp", 42);
  // Null text and null file are written as empty, so the line keeps its shape: "error :7: ".
  ExLog(component, 3, nullptr, nullptr, 7);
  EXPECT_EQ(capture.text(),
            "quilltest Search warning b.cpp:42: disk nearly full\n"
            "quilltest Search error :7: \n");
}

TEST(Quillbook, ConcurrentWritersKeepLinesWhole) {
  initWithLevel("0");
  StderrCapture capture;
  constexpr int kThreads = 8;
  constexpr int kMessages = 200;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // Each thread defines its own component, so registration runs concurrently as well as
      // writing.
      int component = ExDefineComponent(("C" + std::to_string(t)).c_str());
      for (int i = 0; i < kMessages; ++i) ExLog(component, 1, "message", "f.cpp", i);
    });
  for (auto& thread : threads) thread.join();
  std::istringstream lines(capture.text());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_EQ(line.rfind("quilltest C", 0), 0u) << line;
    EXPECT_NE(line.find(" information f.cpp:"), std::string::npos) << line;
    // ": message" has 9 characters. Had two writers mixed, a line would start, end or count
    // wrongly.
    EXPECT_EQ(line.substr(line.size() - 9), ": message") << line;
  }
  // 8 threads with 200 messages each make 1600 lines, so none is lost or split.
  EXPECT_EQ(count, kThreads * kMessages);
}

}  // namespace
