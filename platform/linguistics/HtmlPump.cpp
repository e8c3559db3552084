/*
 * Hands one turn back and forth between the caller in pull() and the thread in run(), using
 * wanted_ under mutex_. pull() sets it and waits; accept() clears it once enough text has
 * gathered, and run() clears it at the end.
 */
#include "platform/linguistics/HtmlPump.h"

#include <utility>

namespace lingkit {
namespace {

constexpr size_t pieceBytes = 65536;

}  // namespace

HtmlPump::HtmlPump(HtmlTextReader::Reader reader, std::string encoding)
    : reader_(std::move(reader)), encoding_(std::move(encoding)), thread_([this] { run(); }) {}

// Cancelling wakes a waiting helper, whose accept() then refuses text and whose byte source
// reports the end, so join() can return.
HtmlPump::~HtmlPump() {
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool HtmlPump::pull(std::string& out) {
  std::unique_lock lock(mutex_);
  if (text_.empty() && done_) {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return false;
  }
  if (!done_) {
    wanted_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !wanted_ || done_; });
  }
  out.append(text_);
  text_.clear();
  // Tests out, not text_, so out must come in empty for the end to be noticed. A failure that
  // arrives along with text stays stored for the next call.
  if (!out.empty()) return true;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return false;
}

bool HtmlPump::waitForTurn(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return wanted_ || cancelled_; });
  return !cancelled_;
}

bool HtmlPump::accept(std::string_view text) {
  std::unique_lock lock(mutex_);
  if (!waitForTurn(lock)) return false;
  text_.append(text);
  if (text_.size() >= pieceBytes) {
    wanted_ = false;
    changed_.notify_all();
  }
  return true;
}

void HtmlPump::run() {
  std::exception_ptr failure;
  try {
    HtmlTextReader::Reader turnTaking = [this](char* buffer, size_t size) -> size_t {
      {
        // The lock covers only the wait; the document's reader is called without it.
        std::unique_lock lock(mutex_);
        if (!waitForTurn(lock)) return 0;
      }
      return reader_(buffer, size);
    };
    HtmlTextReader::parse(
        turnTaking, [this](std::string_view text) { return accept(text); }, encoding_);
  } catch (...) {
    failure = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  failure_ = failure;
  done_ = true;
  wanted_ = false;
  changed_.notify_all();
}

}  // namespace lingkit
