// What the text benchmarks share: real English text cut into documents, a
// source that streams a long text without holding it, the process's memory
// figures and the linguistic kit's start-up. Header only: each benchmark is a
// single program.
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
  CQXTokenizerConfig config(language, CQXTokenizerConfig::UTF_8, CQXTokenizerConfig::PLAINTEXT);
  RepeatingSource source(text, kStreamBytes);
  CQXTokenizer tokenizer(config, source, true);
  BRSearchUtil::String chunk;
  while (tokenizer.nextTokenText(chunk)) {
  }
  seconds = secondsSince(start);
  return statusKb("VmHWM") - before;
}

}  // namespace bench
