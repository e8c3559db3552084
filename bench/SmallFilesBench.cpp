// Converts 200 plain-text files of 2 KB into token text in English, each one
// identified by its own doc2text child, and compares the time with 200 spawns
// of /bin/true: the part of the work that no converter can avoid.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/util/CQXFileConverter.h"
#include "inxight-wrapper/src/inxight_library.h"
#include "platform/linguistics/ResourceLocation.h"

// POSIX leaves this declaration to the program; spawnTrue passes it on so that the children
// inherit the environment.
extern char** environ;

namespace {

constexpr int kFiles = 200;
constexpr unsigned kFileBytes = 2048;
constexpr int kRounds = 3;

using Clock = std::chrono::steady_clock;

// Steps through the word list seven places at a time. Seven and 18 share no factor, so all words
// occur before one repeats: seed 0 begins "the rose waited shows". The seed shifts the starting
// point, and the pattern returns after 198 seeds, so file 198 equals file 0.
std::string englishText(int seed) {
  static const char* const kWords[] = {
      "the",    "quick", "report", "shows", "that",    "river",  "levels", "rose",  "sharply",
      "during", "early", "spring", "while", "farmers", "waited", "for",    "drier", "weather"};
  std::string text;
  for (int i = seed; text.size() < kFileBytes; ++i) {
    text += kWords[(i * 7) % 18];
    // A sentence ends where i is 10, 21, 32 and so on.
    text += (i % 11 == 10) ? ".\n" : " ";
  }
  // The last word usually runs past the limit; the cut gives each file exactly 2048 bytes, even in
  // mid-word.
  text.resize(kFileBytes);
  return text;
}

std::vector<std::string> writeFiles(const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) {
    paths.push_back((folder / ("file" + std::to_string(i) + ".txt")).string());
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before a converter opens it.
    std::ofstream(paths.back(), std::ios::binary) << englishText(i);
  }
  return paths;
}

double convertAll(const std::vector<std::string>& paths, size_t& bytes) {
  const auto start = Clock::now();
  // Starts over in each round, so the report shows the token text of a single pass.
  bytes = 0;
  for (const std::string& path : paths) {
    CQXFileConverter converter(path.c_str(), 0, CQXTokenizerConfig::ENGLISH);
    BRSearchUtil::String text;
    converter.getTokenText(text);
    bytes += text.getLength();
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double spawnTrue() {
  char program[] = "/bin/true";
  // The argument list must end in a null pointer, and its entries are char*, hence the writable
  // array above.
  char* argv[] = {program, nullptr};
  const auto start = Clock::now();
  for (int i = 0; i < kFiles; ++i) {
    pid_t pid;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    int status;
    // Waits for each child before the next is spawned, so the spawns never overlap, and collects
    // its exit status so that no zombie stays behind.
    waitpid(pid, &status, 0);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  inxight_status status;
  if (inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status) != IXS_OK) {
    std::fprintf(stderr, "linguistic kit: %s\n", status.message);
    return 1;
  }
  // Has to come before the first conversion, which runs this command.
  apiGlobals.setDoc2textCommand(DOC2TEXT_PROGRAM);
  // The process id keeps the folders of two runs at the same time apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("small-files-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<std::string> paths = writeFiles(folder);

  double ours = 1e9, theirs = 1e9;
  size_t bytes = 0;
  try {
    for (int round = 0; round < kRounds; ++round) {
      ours = std::min(ours, convertAll(paths, bytes));
      theirs = std::min(theirs, spawnTrue());
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "conversion failed: %s\n", failure.what());
    // The failure path removes the folder too, since the return skips the normal clean-up below.
    std::filesystem::remove_all(folder);
    return 1;
  }
  std::filesystem::remove_all(folder);
  inxight_cleanup(&status);

  std::printf(
      "CQXFileConverter, %d files of %u bytes: %.3f s  (%.2f ms a file, %zu bytes of token text)\n",
      kFiles, kFileBytes, ours, ours * 1000 / kFiles, bytes);
  std::printf("posix_spawn of /bin/true, %d times:    %.3f s  (%.2f ms a spawn)\n", kFiles, theirs,
              theirs * 1000 / kFiles);
  // A value of 1.50 means that a conversion takes one and a half times as long as a bare spawn.
  std::printf("small-files %.2f\n", ours / theirs);
  return 0;
}
