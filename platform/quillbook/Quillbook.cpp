#include "platform/quillbook/Quillbook.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kSilent = 1000;

constexpr std::string_view kLevelWords[] = {"detail", "information", "warning", "error"};

std::string_view levelWord(int level) {
  if (level >= 0 && level < static_cast<int>(std::size(kLevelWords))) return kLevelWords[level];
  return "level";
}

// A number or a level word; anything else keeps the library silent.
int parseThreshold(const char* text) {
  if (text == nullptr || *text == '\0') return kSilent;
  std::string_view value(text);
  int number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error == std::errc() && end == value.data() + value.size()) return number;
  for (size_t i = 0; i < std::size(kLevelWords); ++i)
    if (value == kLevelWords[i]) return static_cast<int>(i);
  return kSilent;
}

class Library {
 public:
  static Library& instance() {
    // Never destroyed: other threads may still log while the process exits.
    alignas(Library) static unsigned char storage[sizeof(Library)];
    static Library* library = ::new (storage) Library();
    return *library;
  }

  void init(const char* applicationName) {
    std::lock_guard<std::mutex> hold(mutex_);
    application_ = applicationName == nullptr ? "" : applicationName;
    threshold_ = parseThreshold(std::getenv("QUILLBOOK_LEVEL"));
  }

  int define(const char* name) {
    std::string_view wanted(name == nullptr ? "" : name);
    std::lock_guard<std::mutex> hold(mutex_);
    for (size_t i = 0; i < components_.size(); ++i)
      if (components_[i] == wanted) return static_cast<int>(i) + 1;
    components_.emplace_back(wanted);
    return static_cast<int>(components_.size());
  }

  bool enabled(int component, int level) {
    std::lock_guard<std::mutex> hold(mutex_);
    return known(component) && level >= threshold_;
  }

  void log(int component, int level, const char* message, const char* file, int line) {
    std::string entry;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (!known(component) || level < threshold_) return;
      entry = format(components_[component - 1], level, message, file, line);
    }
    writeAll(entry);
  }

 private:
  Library() : threshold_(parseThreshold(std::getenv("QUILLBOOK_LEVEL"))) {}

  bool known(int component) const {
    return component > 0 && static_cast<size_t>(component) <= components_.size();
  }

  // "application component level file:line: message", one line.
  std::string format(const std::string& component, int level, const char* message, const char* file,
                     int line) const {
    char number[16];
    auto end = std::to_chars(number, number + sizeof number, line).ptr;
    std::string entry = application_;
    if (!entry.empty()) entry += ' ';
    entry += component;
    entry += ' ';
    entry += levelWord(level);
    entry += ' ';
    entry += file == nullptr ? "" : file;
    entry += ':';
    entry.append(number, end);
    entry += ": ";
    entry += message == nullptr ? "" : message;
    if (entry.back() != '\n') entry += '\n';
    return entry;
  }

  static void writeAll(const std::string& entry) {
    const char* data = entry.data();
    size_t left = entry.size();
    while (left > 0) {
      ssize_t written = ::write(STDERR_FILENO, data, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      data += written;
      left -= static_cast<size_t>(written);
    }
  }

  std::mutex mutex_;
  std::string application_;
  int threshold_;
  std::vector<std::string> components_;
};

}  // namespace

extern "C" {

void ExInit(const char* applicationName, int) { Library::instance().init(applicationName); }

int ExDefineComponent(const char* name) { return Library::instance().define(name); }

int ExGetFlag(int component, int level) {
  return Library::instance().enabled(component, level) ? 1 : 0;
}

void ExLog(int component, int level, const char* message, const char* file, int line) {
  Library::instance().log(component, level, message, file, line);
}
}
