#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <chrono>

#include <cstring>
#include <string>
#include <thread>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXOutsideInTokenSource.h"
#include "tests/capi/util/ScriptedChild.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::ScriptedChild;
using testsupport::TempDir;

std::string utf16(const char* data, unsigned bytes) {
  std::string text;
  for (unsigned i = 0; i < bytes; i += 2) text += data[i];
  return text;
}

TEST(OutsideInTokenSourceTest, SpeaksTheProtocolAndPassesThePathAsOneArgument) {
  TempDir dir;
  ScriptedChild child(dir,
                      "start\n"
                      "request; answer 0 0 'h\\000i\\000\\000\\000!\\000'\n"
                      "request; answer 0 0 ''\n"
                      "while request; do [ \"$req\" = 0 ] && exit 0; done");
  const std::string path = dir.write("a \"quoted\" name -x.txt", "x");
  const int descriptors = testsupport::openDescriptorCount();
  {
    CQXOutsideInTokenSource source(path.c_str(), CQXOutsideInTokenSource::TEXT_MODE);
    EXPECT_TRUE(source.canParseHTML());
    char buffer[64];
    const unsigned count = source.read(buffer, sizeof buffer);
    ASSERT_EQ(count, 8u);
    EXPECT_EQ(utf16(buffer, count), "hi !");
    EXPECT_EQ(source.read(buffer, 20), 0u);
    source.reset();
    source.reset();
  }
  EXPECT_EQ(testsupport::openDescriptorCount(), descriptors);
  EXPECT_EQ(child.recorded(),
            "arg --text-mode\narg --server-mode\narg --output-encoding\narg 347078656\narg " +
                path + "\nreq 64\nreq 20\nreq -1\nreq -1\nreq 0\n");
}

TEST(OutsideInTokenSourceTest, FileIdentificationAndPropertyModesHaveTheirOwnArguments) {
  TempDir dir;
  ScriptedChild child(
      dir, "case \"$1\" in --fileid-mode) printf '\\007\\001\\000\\000';; *) start;; esac");
  const std::string path = dir.write("doc", "x");
  {
    CQXOutsideInTokenSource identifier(path.c_str(), CQXOutsideInTokenSource::FILE_ID_MODE);
    EXPECT_EQ(identifier.getFileType(), 0x107);
    identifier.closeProcess(false);
  }
  {
    CQXOutsideInTokenSource properties(path.c_str(), CQXOutsideInTokenSource::PROPERTY_MODE);
  }
  EXPECT_EQ(
      child.recorded(),
      "arg --fileid-mode\narg " + path +
          "\narg --property-mode\narg --server-mode\narg --output-encoding\narg 347078656\narg " +
          path + "\n");
}

// A child that dies costs the one document: the caller learns its exit code.
TEST(OutsideInTokenSourceTest, ReportsHowTheChildEnded) {
  struct Case {
    const char* body;
    bool atStart;  // the constructor already fails
    const char* message;
    int systemErrorCode;
  };
  const Case cases[] = {
      {"start; exit 4", false, "doc2text process terminated with error code 4", 4},
      {"exit 3", true, "doc2text process terminated with error code 3", 3},
      {"start; request; kill -SEGV $$", false, "doc2text process terminated with error code 139",
       139},
      {"start; exec >&-; request; exit 0", false,
       "Failure reading from OutsideIn process stream. Windows error code 32", 32},
      {"start; request; printf '%-20s' 'cut short'; exit 0", false,
       "Failure reading from OutsideIn process stream. Windows error code 32", 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    TempDir dir;
    ScriptedChild child(dir, c.body);
    const int descriptors = testsupport::openDescriptorCount();
    try {
      CQXOutsideInTokenSource source(dir.write("doc", "x").c_str(), 0);
      ASSERT_FALSE(c.atStart);
      char buffer[64];
      source.read(buffer, sizeof buffer);
      ADD_FAILURE() << "no exception";
    } catch (const EQXTokenizerException& failure) {
      EXPECT_STREQ(failure.what(), c.message);
      EXPECT_EQ(failure.getSystemErrorCode(), c.systemErrorCode);
      EXPECT_NE(dynamic_cast<const EQXTextExtractionException*>(&failure), nullptr);
    }
    EXPECT_EQ(testsupport::openDescriptorCount(), descriptors);
  }
}

// Writing to a child that has ended raises no SIGPIPE in the host and reports
// the exit code, as a read does.
TEST(OutsideInTokenSourceTest, WritingToAnEndedChildReportsItsExitCode) {
  TempDir dir;
  ScriptedChild child(dir, "start; exec >&-; exit 6");
  CQXOutsideInTokenSource source(dir.write("doc", "x").c_str(), 0);
  for (int attempt = 0; attempt < 250; ++attempt) {
    try {
      source.reset();
    } catch (const EQXTextExtractionException& failure) {
      EXPECT_STREQ(failure.what(), "doc2text process terminated with error code 6");
      EXPECT_EQ(failure.getSystemErrorCode(), 6);
      char buffer[8];
      EXPECT_THROW(source.read(buffer, sizeof buffer), EQXTokenizerException);
      try {
        source.read(buffer, sizeof buffer);
      } catch (const EQXTokenizerException& closed) {
        EXPECT_STREQ(closed.what(), "Attempt to read from a closed token source.");
      }
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  FAIL() << "the write never failed";
}

// Headers are parsed within their 32 bytes, and a byte count that the
// caller's buffer cannot hold is refused rather than read into it. A child
// that lies costs only its document.
TEST(OutsideInTokenSourceTest, RefusesBadHeaders) {
  struct Case {
    const char* header;
    const char* message;
  };
  const Case cases[] = {
      {"x 0 2", "Unable to parse propertyId response header from OutsideIn process stream: x 0 2"},
      {"1 y 2",
       "Unable to parse isPropertyName response header from OutsideIn process stream: y 2"},
      {"1 0 z", "Unable to parse byte count response header from OutsideIn process stream: z"},
      {"1 0 -2", "Unable to parse byte count response header from OutsideIn process stream: -2"},
      {"1 0 17", "Unable to parse byte count response header from OutsideIn process stream: 17"},
      {"1 0 99999999999999999999999999",
       "Unable to parse byte count response header from OutsideIn process stream: "
       "99999999999999999999999999"},
      {"12345678901234567890123456789012",
       "Unable to parse isPropertyName response header from OutsideIn process stream:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    TempDir dir;
    ScriptedChild child(dir, std::string("start; request; printf '%-32s' '") + c.header +
                                 "'; printf '0123456789abcdefghijklmnopqrstuvwxyz'; request");
    CQXOutsideInTokenSource source(dir.write("doc", "x").c_str(), 0);
    char buffer[17];
    try {
      source.read(buffer, 16);
      ADD_FAILURE() << "no exception";
    } catch (const EQXTextExtractionException& failure) {
      std::string message = failure.what();
      message.erase(message.find_last_not_of(' ') + 1);
      EXPECT_EQ(message, c.message);
    }
  }
}

TEST(OutsideInTokenSourceTest, StartFailuresLeaveNothingOpen) {
  TempDir dir;
  const int descriptors = testsupport::openDescriptorCount();
  struct Case {
    std::string command;
    const char* message;
    int systemErrorCode;
  };
  const std::string notExecutable = dir.write("plain", "#!/bin/sh\n");
  const Case cases[] = {
      {dir.file("missing"), "Unable to create child process.  Windows error code 2", 2},
      {notExecutable, "Unable to create child process.  Windows error code 13", 13},
  };
  for (const Case& c : cases) {
    apiGlobals.setDoc2textCommand(c.command.c_str());
    try {
      CQXOutsideInTokenSource source(dir.write("doc", "x").c_str(), 0);
      ADD_FAILURE() << "no exception";
    } catch (const EQXTokenizerException& failure) {
      EXPECT_STREQ(failure.what(), c.message);
      EXPECT_EQ(failure.getSystemErrorCode(), c.systemErrorCode);
    }
  }
  EXPECT_EQ(testsupport::openDescriptorCount(), descriptors);
}

// The child sees only its three standard descriptors, whatever the host holds
// open without close-on-exec.
TEST(OutsideInTokenSourceTest, ChildInheritsOnlyItsStandardDescriptors) {
  TempDir dir;
  ScriptedChild child(dir, "ls /proc/$$/fd > \"$LOG.fds\"; start");
  const int leaked = ::fcntl(2, F_DUPFD, 40);
  ASSERT_GE(leaked, 40);
  {
    CQXOutsideInTokenSource source(dir.write("doc", "x").c_str(), 0);
  }
  ::close(leaked);
  // The shell keeps its script open at 10 and above; below that only the
  // three standard descriptors may be there.
  std::string fds = "\n" + testsupport::readFile(child.log + ".fds");
  EXPECT_EQ(fds.find("\n" + std::to_string(leaked) + "\n"), std::string::npos) << fds;
  for (int fd = 3; fd < 10; ++fd)
    EXPECT_EQ(fds.find("\n" + std::to_string(fd) + "\n"), std::string::npos) << fds;
  for (const char* standard : {"\n0\n", "\n1\n", "\n2\n"})
    EXPECT_NE(fds.find(standard), std::string::npos) << fds;
}

// A child blocked on a read, a lock or a sleep never reaches its CPU limit:
// once nothing has come for the reply wait it is killed, and it costs only
// its document.
TEST(OutsideInTokenSourceTest, ChildThatFallsSilentIsKilledAfterTheReplyWait) {
  const struct {
    const char* body;
    bool atStart;
  } cases[] = {
      {"exec sleep 300", true},
      {"start; request; printf '%-32s' '0 0 8'; printf 'a\\000'; exec sleep 300", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    TempDir dir;
    ScriptedChild child(dir, std::string("echo $$ > \"$LOG.pid\"; ") + c.body);
    const int descriptors = testsupport::openDescriptorCount();
    try {
      CQXOutsideInTokenSource source(dir.write("doc", "x").c_str(), 0, std::chrono::seconds(2));
      ASSERT_FALSE(c.atStart);
      char buffer[64];
      source.read(buffer, sizeof buffer);
      ADD_FAILURE() << "no exception";
    } catch (const EQXTextExtractionException& failure) {
      EXPECT_STREQ(failure.what(),
                   "doc2text process timed out: nothing came from it for 2 seconds");
      EXPECT_EQ(failure.getSystemErrorCode(), ETIMEDOUT);
    }
    EXPECT_EQ(testsupport::openDescriptorCount(), descriptors);
    const pid_t pid = std::stoi(testsupport::readFile(child.log + ".pid"));
    EXPECT_NE(::kill(pid, 0), 0) << "the silent child is still there";
  }
}

// A host that ignores SIGCHLD has the system reap its children at once, so
// their exit codes are lost. A child that ended counts as ended all the same:
// nothing waits for it, and only a reply cut short costs its document.
TEST(OutsideInTokenSourceTest, HostThatIgnoresChildSignalsLosesOnlyExitCodes) {
  struct IgnoringChildSignals {
    struct sigaction previous{};
    IgnoringChildSignals() {
      struct sigaction ignore{};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(SIGCHLD, &ignore, &previous);
    }
    ~IgnoringChildSignals() { ::sigaction(SIGCHLD, &previous, nullptr); }
  } ignoring;
  TempDir dir;
  ScriptedChild child(dir,
                      "case \"$1\" in\n"
                      "--fileid-mode) printf '\\002\\000\\000\\000';;\n"
                      "--property-mode) start; request; printf '%-20s' 'cut short';;\n"
                      "*) start; request; answer 0 0 'o\\000k\\000'; request; answer 0 0 '';;\n"
                      "esac");
  const std::string path = dir.write("doc", "x");
  const auto started = std::chrono::steady_clock::now();
  {
    CQXOutsideInTokenSource identifier(path.c_str(), CQXOutsideInTokenSource::FILE_ID_MODE);
    EXPECT_NO_THROW(identifier.closeProcess(false));
    EXPECT_EQ(identifier.getFileType(), 2);
  }
  {
    CQXOutsideInTokenSource text(path.c_str(), CQXOutsideInTokenSource::TEXT_MODE);
    char buffer[64];
    EXPECT_EQ(utf16(buffer, text.read(buffer, sizeof buffer)), "ok");
    EXPECT_EQ(text.read(buffer, sizeof buffer), 0u);
    EXPECT_NO_THROW(text.closeProcess(true));
  }
  try {
    CQXOutsideInTokenSource properties(path.c_str(), CQXOutsideInTokenSource::PROPERTY_MODE);
    char buffer[64];
    properties.read(buffer, sizeof buffer);
    ADD_FAILURE() << "no exception";
  } catch (const EQXTextExtractionException& failure) {
    EXPECT_STREQ(failure.what(),
                 "doc2text process ended before its reply was complete; its exit code was taken "
                 "by the host");
    EXPECT_EQ(failure.getSystemErrorCode(), CQXOutsideInTokenSource::EXIT_CODE_LOST);
  }
  // Nothing waited out the time that a child still running is given.
  EXPECT_LT(std::chrono::steady_clock::now() - started, CQXOutsideInTokenSource::EXIT_WAIT);
}

// A child that ignores the quit request is killed once the wait runs out,
// and its destructor swallows the report.
TEST(OutsideInTokenSourceTest, ChildThatNeverQuitsIsKilled) {
  TempDir dir;
  ScriptedChild child(dir, "start; exec sleep 300");
  CQXOutsideInTokenSource source(dir.write("doc", "x").c_str(), 0);
  try {
    source.closeProcess(true);
    FAIL() << "no exception";
  } catch (const EQXTextExtractionException& failure) {
    EXPECT_STREQ(failure.what(), "doc2text process forcibly terminated ");
    EXPECT_EQ(failure.getSystemErrorCode(), -1);
  }
  source.closeProcess(true);
}

}  // namespace
