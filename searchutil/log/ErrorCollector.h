#pragma once

#include <pthread.h>

#include <vector>

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// Holds back the errors that its thread logs during a piece of work.
//
// While it lives, every error logged on the thread that created it goes into
// the newest such collector instead of standard error and the error record.
// flush (and destruction) logs the held errors again, in order, so that they
// reach the thread's next older collector or, without one, standard error.
// A collector belongs to its thread; own it with a std::unique_ptr or as a
// local.
class ErrorCollector {
 public:
  ErrorCollector();
  ~ErrorCollector();
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  void add(const String& message);
  void flush();
  const std::vector<String>& getMessages() const { return messages_; }

  // Hands a message to the calling thread's newest collector; false when it
  // has none.
  static bool collect(const String& message);

 private:
  pthread_t owner_;
  bool flushing_ = false;
  std::vector<String> messages_;
};

}  // namespace BRSearchUtil
