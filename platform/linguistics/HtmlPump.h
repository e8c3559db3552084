#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/linguistics/HtmlTextReader.h"

namespace lingkit {

// Turns the HTML reader, which pushes text while it pulls bytes, into a
// source of text that is pulled piece by piece. The reader runs on a helper
// thread, but only while pull() waits for it, so the document's bytes are read
// strictly in turn with the caller and the caller never sees two threads at
// once. Destruction stops the reader and joins the thread.
class HtmlPump {
 public:
  HtmlPump(HtmlTextReader::Reader reader, std::string encoding);
  ~HtmlPump();
  HtmlPump(const HtmlPump&) = delete;
  HtmlPump& operator=(const HtmlPump&) = delete;

  // Appends the next piece of text (about 64 KB of UTF-8) to out; false at the
  // end of the document. A failure of the reader is thrown here, after the
  // text that came before it.
  bool pull(std::string& out);

 private:
  void run();
  bool waitForTurn(std::unique_lock<std::mutex>& lock);
  bool accept(std::string_view text);

  HtmlTextReader::Reader reader_;
  std::string encoding_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_;
  bool wanted_ = false;  // the caller waits in pull(): the reader may run
  bool done_ = false;
  bool cancelled_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace lingkit
