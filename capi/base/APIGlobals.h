#pragma once

#include <atomic>
#include <mutex>
#include <source_location>
#include <utility>

#include "searchutil/base/String.h"

// The few process-wide settings of the client core and its two trace hooks.
// One instance, apiGlobals, lives as long as the library.
//
// The service writes the settings and hooks from one thread at a time; every
// thread reads them without further locking. The hooks themselves must be
// callable from any thread.
class APIGlobals {
 public:
  // Rising severity: 0 detail, 1 noteworthy step, 2 recoverable problem,
  // 3 failure that ends an operation.
  enum QXTraceLevel { TRACE_DETAIL = 0, TRACE_STEP = 1, TRACE_PROBLEM = 2, TRACE_FAILURE = 3 };

  using DebugTraceCallback = void (*)(QXTraceLevel level, const BRSearchUtil::String& message,
                                      const char* fileName, int lineNumber);
  using TraceLevelCallback = bool (*)(QXTraceLevel level);

  int getMaxExternalFieldBytes() const { return maxExternalFieldBytes; }
  void setMaxExternalFieldBytes(int bytes) { maxExternalFieldBytes = bytes; }
  int getSearchableTimeout() const { return searchableTimeout; }
  void setSearchableTimeout(int searchableTimeoutSecs) {
    searchableTimeout = searchableTimeoutSecs;
  }

  BRSearchUtil::String getDoc2textCommand() const;
  void setDoc2textCommand(const BRSearchUtil::String& command);
  bool isSocketLayerUp() const { return socketLayerUp; }
  void setSocketLayerUp(bool up) { socketLayerUp = up; }
  bool isInxightUp() const { return inxightUp; }
  void setInxightUp(bool up) { inxightUp = up; }

  void setDebugTraceCallback(DebugTraceCallback callback) { debugTraceCallback = callback; }
  void setTraceLevelCallback(TraceLevelCallback callback) { traceLevelCallback = callback; }

  // Hands the message to the debug callback, when one is set.
  void trace(QXTraceLevel level, const BRSearchUtil::String& message, const char* fileName,
             int lineNumber) const;
  // What the level callback answers; true when none is set.
  bool isTraceOn(QXTraceLevel level) const;
  bool hasDebugTraceCallback() const { return debugTraceCallback.load() != nullptr; }

 private:
  std::atomic<int> maxExternalFieldBytes{1000000};
  std::atomic<int> searchableTimeout{0};
  mutable std::mutex doc2textMutex;
  BRSearchUtil::String doc2textCommand;
  std::atomic<bool> socketLayerUp{false};
  std::atomic<bool> inxightUp{false};
  std::atomic<DebugTraceCallback> debugTraceCallback{nullptr};
  std::atomic<TraceLevelCallback> traceLevelCallback{nullptr};
};

extern APIGlobals apiGlobals;

// The one way the client core traces: asks whether the level is on and only
// then builds the text, which goes out with the caller's file and line. With
// no debug callback to take it the text is never built (the level callback
// is still asked first).
//   qxTrace(APIGlobals::TRACE_DETAIL, [&] { return "CQXThing::run() " + name; });
template <typename BuildMessage>
void qxTrace(APIGlobals::QXTraceLevel level, BuildMessage&& buildMessage,
             std::source_location where = std::source_location::current()) {
  if (!apiGlobals.isTraceOn(level) || !apiGlobals.hasDebugTraceCallback()) return;
  apiGlobals.trace(level, BRSearchUtil::String(std::forward<BuildMessage>(buildMessage)()),
                   where.file_name(), static_cast<int>(where.line()));
}
