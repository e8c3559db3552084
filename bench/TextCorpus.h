// What the text benchmarks share: real English text cut into documents, a
// source that streams a long text without holding it, the process's memory
// figures, the linguistic kit's start-up and the run of a tokenizer against
// a yardstick. Header only: each benchmark is a single program.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenSource.h"
#include "capi/util/CQXTokenizer.h"
#include "capi/util/CQXTokenizerConfig.h"
#include "inxight-wrapper/src/inxight_library.h"
#include "platform/linguistics/ResourceLocation.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The reStructuredText sources of Debian's Python manual: about 11 MB of
// English prose with some code, read in a fixed order.
constexpr const char* kCorpusFolder = "/usr/share/doc/python3.11/html/_sources";
constexpr size_t kDocumentBytes = 8192;

inline std::string readCorpus() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpusFolder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry);
  }
  std::sort(files.begin(), files.end());
  std::string text;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    text += '\n';
  }
  if (text.size() < (size_t{10} << 20)) {
    throw std::runtime_error(std::string("less than 10 MB of text in ") + kCorpusFolder);
  }
  return text;
}

// Documents of about kDocumentBytes, each cut after a white-space byte so
// that no word and no UTF-8 sequence is split.
inline std::vector<std::string> cutDocuments(const std::string& text, size_t size) {
  std::vector<std::string> documents;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(start + size, text.size());
    while (end < text.size() && end > start && text[end - 1] != ' ' && text[end - 1] != '\n') {
      --end;
    }
    if (end == start) end = std::min(start + size, text.size());
    documents.emplace_back(text, start, end - start);
    start = end;
  }
  return documents;
}

inline size_t totalBytes(const std::vector<std::string>& documents) {
  size_t bytes = 0;
  for (const std::string& document : documents) bytes += document.size();
  return bytes;
}

// Delivers `total` bytes by repeating one text, never holding more than it.
class RepeatingSource : public CQXTokenSource {
 public:
  RepeatingSource(const std::string& text, size_t total) : text(text), total(total) {}
  void reset() override { delivered = 0; }
  unsigned read(void* buffer, unsigned size) override {
    const size_t offset = delivered % text.size();
    const size_t n = std::min({size_t{size}, text.size() - offset, total - delivered});
    std::memcpy(buffer, text.data() + offset, n);
    delivered += n;
    return static_cast<unsigned>(n);
  }

 private:
  const std::string& text;
  size_t total;
  size_t delivered = 0;
};

// A line of /proc/self/status in kB, e.g. "VmRSS" or "VmHWM".
inline long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
      return std::stol(line.substr(length + 1));
    }
  }
  return -1;
}

// Starts the peak resident size over at the current size.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline void startKit() {
  inxight_status status;
  if (inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status) != IXS_OK) {
    throw std::runtime_error(std::string("linguistic kit: ") + status.message);
  }
}

inline void stopKit() {
  inxight_status status;
  inxight_cleanup(&status);
}

// The bytes of token text that one tokenizer, writing forms, variants and
// stems, makes of what the source delivers. `chunk` is the caller's buffer.
inline size_t tokenTextBytes(CQXTokenizerConfig::Language language, CQXTokenSource& source,
                             BRSearchUtil::String& chunk) {
  CQXTokenizerConfig config(language, CQXTokenizerConfig::UTF_8, CQXTokenizerConfig::PLAINTEXT);
  CQXTokenizer tokenizer(config, source, true);
  size_t bytes = 0;
  while (tokenizer.nextTokenText(chunk)) bytes += chunk.getLength();
  return bytes;
}

// The same for one document, through a tokenizer of its own.
inline size_t tokenTextBytes(CQXTokenizerConfig::Language language, const std::string& document,
                             BRSearchUtil::String& chunk) {
  CQXBufferTokenSource source(document.data(), static_cast<unsigned>(document.size()));
  return tokenTextBytes(language, source, chunk);
}

// How far a process may grow while one tokenizer streams kStreamBytes.
constexpr size_t kStreamBytes = size_t{500} << 20;
constexpr long kGrowthLimitKb = 32 * 1024;

// Peak growth in kB while one tokenizer of the language reads kStreamBytes of
// text from one source; seconds receives the time it took.
inline long streamGrowthKb(CQXTokenizerConfig::Language language, const std::string& text,
                           double& seconds) {
  resetPeak();
  const long before = statusKb("VmRSS");
  const auto start = Clock::now();
  RepeatingSource source(text, kStreamBytes);
  BRSearchUtil::String chunk;
  tokenTextBytes(language, source, chunk);
  seconds = secondsSince(start);
  return statusKb("VmHWM") - before;
}

// What our tokenizer is measured against: a name for the report, the unit it
// counts, and a run over the documents that answers seconds and that count.
struct Yardstick {
  const char* label;
  const char* unit;
  double (*run)(const std::vector<std::string>& documents, size_t& count);
};

// Tokenizes the corpus in documents of kDocumentBytes, one tokenizer each,
// and the yardstick does its work on the same documents, best of three
// rounds each; then kStreamBytes go through one tokenizer. Prints the
// figures and the line "NAME RATIO", and answers the exit code: 1 when the
// process grew too much.
inline int compareTokenizing(const char* name, const char* path,
                             CQXTokenizerConfig::Language language, const Yardstick& yardstick) {
  constexpr int kRounds = 3;
  try {
    startKit();
    const std::string corpus = readCorpus();
    const std::vector<std::string> documents = cutDocuments(corpus, kDocumentBytes);
    const double megabytes = static_cast<double>(totalBytes(documents)) / (1 << 20);
    double ours = 1e9, theirs = 1e9;
    size_t bytes = 0, count = 0;
    for (int round = 0; round < kRounds; ++round) {
      const auto start = Clock::now();
      bytes = 0;
      BRSearchUtil::String chunk;
      for (const std::string& document : documents)
        bytes += tokenTextBytes(language, document, chunk);
      ours = std::min(ours, secondsSince(start));
      theirs = std::min(theirs, yardstick.run(documents, count));
    }
    double streamSeconds = 0;
    const long growth = streamGrowthKb(language, corpus.substr(0, size_t{1} << 20), streamSeconds);
    stopKit();

    std::printf("%zu documents, %.1f MB of English text\n", documents.size(), megabytes);
    std::printf("CQXTokenizer::nextTokenText, %s: %.3f s  (%.1f MB/s, %zu bytes of token text)\n",
                path, ours, megabytes / ours, bytes);
    std::printf("%s: %.3f s  (%.1f MB/s, %zu %s)\n", yardstick.label, theirs, megabytes / theirs,
                count, yardstick.unit);
    std::printf("500 MB from one source, %s: %.1f s, process grew by %.1f MB (limit 32 MB): %s\n",
                path, streamSeconds, static_cast<double>(growth) / 1024,
                growth < kGrowthLimitKb ? "ok" : "TOO MUCH");
    std::printf("%s %.2f\n", name, ours / theirs);
    return growth < kGrowthLimitKb ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", name, failure.what());
    return 1;
  }
}

}  // namespace bench
