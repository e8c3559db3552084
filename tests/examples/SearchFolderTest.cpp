// The example host run as a user runs it: over the sample documents, against
// its own node, a given node and a failing one, and with bad input.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "examples/LocalNode.h"
#include "tests/support/Loopback.h"
#include "tests/support/TempDir.h"
#include "tests/support/WideText.h"

// POSIX leaves this declaration to the program. It is handed to each child, which is how variables
// set in this process reach search-folder.
extern char** environ;

namespace {

// The exit code also stays -1 when a signal ends the program, so neither a check for 0 nor one for
// a positive code can pass by accident.
struct Outcome {
  int exitCode = -1;  // -1: killed at the deadline or not started
  std::string out;
  std::string err;
};

// A newline at the end adds no empty line, and a last line without one still counts.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The lines of search-folder's own standard error. The text-extraction child
// shares it and says why it refused a file, also when the client tries it out
// at start-up; those lines begin with its name.
std::vector<std::string> ownLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (auto& line : linesOf(text)) {
    if (line.rfind("doc2text: ", 0) != 0) lines.push_back(std::move(line));
  }
  return lines;
}

// Runs search-folder with the arguments, through the launcher command when
// one is given, and collects both of its outputs.
Outcome runSearchFolder(std::vector<std::string> arguments,
                        const std::vector<std::string>& launcher = {}) {
  // Both insertions go to the front, so the later one comes first: launcher, program, then the
  // arguments.
  arguments.insert(arguments.begin(), SEARCH_FOLDER_PROGRAM);
  arguments.insert(arguments.begin(), launcher.begin(), launcher.end());
  std::array<int, 2> out{}, err{};
  // Close-on-exec keeps the pipe ends themselves out of the child. The copies made by dup2 lose
  // that flag, so the child has them only as its two outputs.
  if (pipe2(out.data(), O_CLOEXEC) != 0 || pipe2(err.data(), O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // These pointers lead into the strings of arguments, which must not change until the child is
  // spawned.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // argv[0] is taken as a path, without a search through PATH. An error comes back as a nonzero
  // number, not through errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its writing ends, or the pipes would never report their end and each
  // run would last until the deadline.
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  std::array<pollfd, 2> readers{pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0}};
  std::array<std::string*, 2> sinks{&outcome.out, &outcome.err};
  int open = 2;
  // Both pipes are watched together, so the child cannot get stuck on a full one while the other
  // is being read. The 100 ms limit lets the loop notice the deadline even when the child is
  // silent.
  while (spawned == 0 && open > 0 && std::chrono::steady_clock::now() < deadline) {
    if (poll(readers.data(), readers.size(), 100) <= 0) continue;
    for (std::size_t i = 0; i < readers.size(); ++i) {
      // Any event leads to a read, also a mere hang-up: what is left in the pipe is read first,
      // and a result of 0 then marks the end.
      if (readers[i].fd < 0 || readers[i].revents == 0) continue;
      char block[4096];
      const ssize_t got = read(readers[i].fd, block, sizeof block);
      if (got > 0) {
        sinks[i]->append(block, static_cast<std::size_t>(got));
      } else {
        // poll skips negative descriptors, so this stream is done. The descriptor itself is closed
        // after the loop, through out and err.
        readers[i].fd = -1;
        --open;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  if (spawned != 0) return outcome;
  // A stream still open here means the deadline has passed. A pipe ends only when every process
  // that holds its writing end has closed it, so a grandchild can keep it open as well.
  if (open > 0) kill(pid, SIGKILL);
  int status = 0;
  // The child is reaped after a kill too, so it does not remain as a zombie. An interrupted wait
  // is repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (open == 0 && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

// The hits of a run: each path line with the excerpt line below it.
struct Hit {
  std::string path;
  std::string excerpt;
};

// A line that starts with four blanks is the excerpt of the hit above it. Any other line starts a
// hit, whose path ends at the first double blank, or at the end of the line if there is none.
std::vector<Hit> hitsOf(const std::string& out) {
  std::vector<Hit> hits;
  for (const auto& line : linesOf(out)) {
    if (line.rfind("    ", 0) == 0 && !hits.empty()) {
      hits.back().excerpt = line;
    } else {
      hits.push_back({line.substr(0, line.find("  ")), ""});
    }
  }
  return hits;
}

// The pointer leads into hits and is valid only as long as that vector.
const Hit* find(const std::vector<Hit>& hits, const std::string& path) {
  for (const auto& hit : hits) {
    if (hit.path == path) return &hit;
  }
  return nullptr;
}

// A loopback port that nothing listens on (just now).
int closedPort() {
  int port = 0;
  const int s = testsupport::bindLoopback(port);
  if (s < 0) throw std::runtime_error("no loopback port free");
  close(s);
  return port;
}

std::string node(int port) { return "127.0.0.1:" + std::to_string(port); }

TEST(SearchFolder, FindsTheSamplesWithHighlightedExcerpts) {
  const Outcome run = runSearchFolder({SAMPLES_FOLDER, "basalt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto hits = hitsOf(run.out);
  for (const char* path : {"basalt-columns.txt", "tide-pools.html", "kitchen/stone-oven.html"}) {
    const Hit* hit = find(hits, path);
    ASSERT_NE(hit, nullptr) << path << " missing from:\n" << run.out;
    std::string excerpt = hit->excerpt;
    // tolower is undefined for negative values, which a plain char can have for bytes above 127,
    // hence the cast. Folding the case lets [Basalt] match too.
    for (char& c : excerpt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(excerpt.find("[basalt]"), std::string::npos) << hit->excerpt;
  }
  // A document that must not match guards against a search that returns everything.
  EXPECT_EQ(find(hits, "kitchen/sourdough.txt"), nullptr) << run.out;
  for (const auto& hit : hits) EXPECT_FALSE(hit.excerpt.empty()) << hit.path;
  EXPECT_NE(run.err.find("indexed 6 documents"), std::string::npos) << run.err;
}

TEST(SearchFolder, SearchesInTheLanguageItIsGiven) {
  const Outcome run = runSearchFolder({"--lang", "de", SAMPLES_FOLDER, "Vulkane"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto hits = hitsOf(run.out);
  ASSERT_EQ(hits.size(), 1u) << run.out;
  EXPECT_EQ(hits[0].path, "de/vulkane.txt");
}

// With 25 matching files, exactly 20 hits show that the limit applied and not that files were
// missing.
TEST(SearchFolder, PrintsAtMostTwentyHits) {
  testsupport::TempDir folder;
  for (int i = 0; i < 25; ++i) folder.write("note" + std::to_string(i) + ".txt", "a pebble\n");
  const Outcome run = runSearchFolder({folder.path(), "pebble"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(hitsOf(run.out).size(), 20u) << run.out;
}

TEST(SearchFolder, NamesAFileItCannotConvertAndIndexesTheRest) {
  testsupport::TempDir folder;
  folder.write("good.txt", "a granite pebble\n");
  // The stream announces 999999 bytes and breaks off after a few. The searched word stands in its
  // raw bytes, so a second hit would mean that unconverted content was indexed.
  folder.write("broken.pdf", "%PDF-1.7\n1 0 obj << /Length 999999 >> stream\n\x01\x02granite");
  const Outcome run = runSearchFolder({folder.path(), "granite"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto hits = hitsOf(run.out);
  ASSERT_EQ(hits.size(), 1u) << run.out;
  EXPECT_EQ(hits[0].path, "good.txt");
  EXPECT_NE(run.err.find("broken.pdf"), std::string::npos) << run.err;
}

// A file in a language of the linguistic kit is read from disk, and its
// encoding is detected there.
TEST(SearchFolder, FindsProseInUtf16WithoutAByteOrderMark) {
  const struct {
    const char* language;
    std::u16string sentence;
  } cases[] = {
      {"en",
       u"When a thick sheet of lava cools slowly, the basalt shrinks and cracks into tall "
       u"columns that meet at roughly equal angles."},
      {"de",
       u"Aus der erkalteten Lava wurden früher Mühlsteine gehauen, denn der Basalt ist hart "
       u"und lässt sich gut schleifen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const std::u16string text = testsupport::repeatedLines(c.sentence, 6000);
    // Each language gets a folder of its own, so the count of two documents below holds for every
    // round.
    testsupport::TempDir folder;
    folder.write("little-endian.txt", testsupport::utf16Bytes(text, false));
    folder.write("big-endian.txt", testsupport::utf16Bytes(text, true));
    const Outcome run = runSearchFolder({"--lang", c.language, folder.path(), "basalt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto hits = hitsOf(run.out);
    for (const char* path : {"little-endian.txt", "big-endian.txt"})
      EXPECT_NE(find(hits, path), nullptr) << path << " missing from:\n" << run.out << run.err;
    EXPECT_NE(run.err.find("indexed 2 documents"), std::string::npos) << run.err;
  }
}

// In a host that ignores SIGCHLD the system reaps every child at once, so
// the client never learns an exit code: start-up still succeeds, a file
// whose text came in full is indexed, and one that the text extraction
// refuses is named and left out.
TEST(SearchFolder, WorksInAHostThatIgnoresChildSignals) {
  // An ignored signal stays ignored across exec, so env passes that state on to search-folder.
  // This process keeps its own handling, and its waitpid still gets the exit code.
  testsupport::TempDir folder;
  folder.write("good.txt", "a granite pebble\n");
  folder.write("cliffs.html", "<html><body><p>Granite cliffs above the bay</p></body></html>\n");
  folder.write("broken.pdf", "%PDF-1.7\n1 0 obj << /Length 999999 >> stream\n\x01\x02granite");
  const Outcome run =
      runSearchFolder({folder.path(), "granite"}, {"/usr/bin/env", "--ignore-signal=CHLD"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto hits = hitsOf(run.out);
  EXPECT_EQ(hits.size(), 2u) << run.out;
  EXPECT_NE(find(hits, "good.txt"), nullptr) << run.out;
  EXPECT_NE(find(hits, "cliffs.html"), nullptr) << run.out;
  EXPECT_NE(run.err.find("skipped broken.pdf"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("indexed 2 documents"), std::string::npos) << run.err;
}

// The node's handshake secrets, set for this process and so for its children.
void shareHandshake() {
  setenv("BRSEARCH_ACK_WORD", "pumice", 1);
  setenv("BRSEARCH_REQUEST_KEY", "obsidian", 1);
}

TEST(SearchFolder, UsesTheNodesItIsGivenAndFailsOverPastADeadOne) {
  shareHandshake();
  examples::LocalNode live(SEARCH_NODE_PROGRAM);
  // The second command line names the dead node first, so it can only succeed by going on to the
  // live one.
  const std::vector<std::vector<std::string>> commandLines = {
      {"--node", node(live.port()), SAMPLES_FOLDER, "lava"},
      {"--node", node(closedPort()), "--node", node(live.port()), SAMPLES_FOLDER, "lava"},
  };
  for (const auto& arguments : commandLines) {
    const Outcome run = runSearchFolder(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The vector is a temporary that lives to the end of this statement, long enough for the
    // comparison with null.
    EXPECT_NE(find(hitsOf(run.out), "basalt-columns.txt"), nullptr) << run.out;
    // Without this message, the hits came from the node that was given and not from one
    // search-folder started itself.
    EXPECT_EQ(run.err.find("started a search node"), std::string::npos) << run.err;
  }
}

TEST(SearchFolder, RefusesBadInputWithOneClearLine) {
  shareHandshake();
  testsupport::TempDir folder;
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{folder.file("missing"), "lava"}, "no such folder"},
      {{"--lang", "xx", SAMPLES_FOLDER, "lava"}, "Unsupported language code xx"},
      {{"--lang", "english", SAMPLES_FOLDER, "lava"}, "english"},
      {{"--node", node(closedPort()), SAMPLES_FOLDER, "lava"}, "cannot reach the search node"},
  };
  for (const auto& c : cases) {
    const Outcome run = runSearchFolder(c.arguments);
    // A positive code is required, so a run that was killed or never started does not pass as a
    // refusal.
    EXPECT_GT(run.exitCode, 0) << c.says;
    EXPECT_TRUE(run.out.empty()) << run.out;
    const auto lines = ownLinesOf(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
}

TEST(SearchFolder, ShowsHowToCallItOnAWrongCommandLine) {
  // The cases are a missing query, a node without a port, an unknown option and an option without
  // its value. Only the first list names its type; the element type is deduced from it, as a bare
  // braced list has none.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{SAMPLES_FOLDER},
                                                    {"--node", "nowhere", SAMPLES_FOLDER, "lava"},
                                                    {"--colour", SAMPLES_FOLDER, "lava"},
                                                    {SAMPLES_FOLDER, "lava", "--lang"}}) {
    const Outcome run = runSearchFolder(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: search-folder"), std::string::npos) << run.err;
  }
}

}  // namespace
