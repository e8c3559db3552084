#include "capi/base/APIGlobals.h"

APIGlobals apiGlobals;

BRSearchUtil::String APIGlobals::getDoc2textCommand() const {
  std::lock_guard<std::mutex> lock(doc2textMutex);
  return doc2textCommand;
}

void APIGlobals::setDoc2textCommand(const BRSearchUtil::String& command) {
  std::lock_guard<std::mutex> lock(doc2textMutex);
  doc2textCommand = command;
}

void APIGlobals::trace(QXTraceLevel level, const BRSearchUtil::String& message,
                       const char* fileName, int lineNumber) const {
  if (DebugTraceCallback callback = debugTraceCallback.load()) {
    callback(level, message, fileName, lineNumber);
  }
}

bool APIGlobals::isTraceOn(QXTraceLevel level) const {
  TraceLevelCallback callback = traceLevelCallback.load();
  return callback == nullptr || callback(level);
}
