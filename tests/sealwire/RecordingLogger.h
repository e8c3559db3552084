#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/host/IBALogger.h"

namespace sealwiretest {

// A framework logger that keeps each message, placeholders filled, as
// "DEBUG text" or "ERROR text". Debug messages are kept only while debug is on.
class RecordingLogger : public com::brindle::basalt::log::IBALogger {
 public:
  explicit RecordingLogger(bool debug = false) : debug_(debug) {}

  bool IsDebugEnabled() override { return debug_; }
  void Debug(const Text& text) override { debug(fill(text, {})); }
  void Debug(const Text& text, const Text& arg) override { debug(fill(text, {arg.ToUtf8()})); }
  void Debug(const Text& text, long arg) override { debug(fill(text, {std::to_string(arg)})); }
  void Debug(const Text& text, long a, long b) override {
    debug(fill(text, {std::to_string(a), std::to_string(b)}));
  }
  void Error(const Text& text) override { error(fill(text, {})); }
  void Error(const Text& text, long arg) override { error(fill(text, {std::to_string(arg)})); }
  void Error(const Text& text, long a, long b) override {
    error(fill(text, {std::to_string(a), std::to_string(b)}));
  }

  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  bool contains(const std::string& fragment) const {
    for (const auto& line : lines()) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  std::string all() const {
    std::string text;
    for (const auto& line : lines()) text += line + "\n";
    return text;
  }

 private:
  static std::string fill(const Text& text, const std::vector<std::string>& args) {
    std::string out = text.ToUtf8();
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string mark = "{" + std::to_string(i) + "}";
      for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at)) {
        out.replace(at, mark.size(), args[i]);
        at += args[i].size();
      }
    }
    return out;
  }
  void debug(const std::string& line) {
    if (debug_) keep("DEBUG " + line);
  }
  void error(const std::string& line) { keep("ERROR " + line); }
  void keep(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  }

  bool debug_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace sealwiretest
