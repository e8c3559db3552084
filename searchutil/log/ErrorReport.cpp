/*
 * Turns error codes, failed assertions and events into log messages, and keeps the first errors of
 * the process for an XML report. The reporting functions build a text and pass it to Logger::log.
 * offerError first offers a message to the thread's collector and only otherwise enters it into
 * the ErrorRecord, from which writeErrorXml later builds its elements. The record's mutex guards
 * its count and both lists, which must stay the same length.
 */
#include "searchutil/log/ErrorReport.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "searchutil/base/Descriptor.h"
#include "searchutil/base/Mutex.h"
#include "searchutil/base/Thread.h"
#include "searchutil/base/Time.h"
#include "searchutil/log/ErrorCollector.h"
#include "searchutil/log/Logger.h"
#include "searchutil/xml/Element.h"

namespace BRSearchUtil {

namespace {

constexpr unsigned kRecordedErrors = 20;
constexpr unsigned kLongestSystemText = 1024;
constexpr const char kComponent[] = "Error";

// The first errors of the process with their times. Never destroyed.
struct ErrorRecord {
  Mutex mutex;
  unsigned long count = 0;
  std::vector<String> messages;
  std::vector<String> times;

  static ErrorRecord& instance() {
    // Placement new into static storage means that no destructor runs, so errors reported during
    // process exit still find a live record.
    alignas(ErrorRecord) static unsigned char storage[sizeof(ErrorRecord)];
    static ErrorRecord* record = ::new (storage) ErrorRecord();
    return *record;
  }
};

}  // namespace

void reportError(ErrorCode code, const char* context, const char* file, int line) {
  // Saved before anything else, since building the strings below can change errno.
  int systemCode = errno;
  String text("Error ");
  text += errorCodeName(code);
  text += " in ";
  if (context != nullptr) {
    text += context;
    text += " of ";
  }
  text += file == nullptr ? "" : file;
  text += " at line ";
  text += String(line);
  String systemText;
  // For system code 2 this part reads " (system error code 2: No such file or directory)".
  text += " (system error code ";
  text += String(systemCode);
  text += ": ";
  text += systemErrorText(systemCode, systemText).trimmed();
  text += ")";
  Logger::log(3, text, __FILE__, __LINE__, kComponent);
}

String& systemErrorText(int systemCode, String& out) {
  // strerrordesc_np knows exactly the numbers the system defines, and its
  // texts do not depend on the locale.
  const char* known = strerrordesc_np(systemCode);
  // Null means the system does not define the number; 9999 then gives "Unknown error: 9999".
  if (known == nullptr) {
    char unknown[48];
    std::snprintf(unknown, sizeof unknown, "Unknown error: %d", systemCode);
    out = unknown;
    return out;
  }
  size_t length = std::strlen(known);
  out.assign(known,
             static_cast<unsigned>(length < kLongestSystemText ? length : kLongestSystemText));
  return out;
}

void assertionReport(const char* routine, const char* text) {
  String message("ASSERT in routine ");
  message += routine == nullptr ? "" : routine;
  message += ": ";
  message += text == nullptr ? "" : text;
  Logger::log(3, message, __FILE__, __LINE__, kComponent);
}

// The report has to come first: abort() does not return and runs no destructors.
void assertionFailed(const char* routine, const char* text) {
  assertionReport(routine, text);
  std::abort();
}

void eventLogReport(const String& message, bool isError) {
  Logger::log(isError ? 3 : 2, message, __FILE__, __LINE__, kComponent);
  // The log has already received the plain message; only this copy, meant for the system log, gets
  // the pointer to the event log file. It is passed below as an argument to %s, so percent signs
  // in it are not taken as conversions.
  String text = message;
  if (auto eventLog = Logger::getLogFile(Logger::LogFileRole::EVENT)) {
    text += " *** See search server log ";
    text += eventLog->getFileName();
    text += " for more details";
  }
  // The system log is the host's; its identity and options are left alone.
  syslog(LOG_USER | (isError ? LOG_ERR : LOG_WARNING), "BrindleSearchServer: %s",
         static_cast<const char*>(text));
}

// Works with stack buffers and plain descriptors instead of String and Logger, so it needs neither
// the logger's state nor new strings while the process is crashing.
void crashNote(unsigned long threadId, unsigned long threadHandle) {
  char thread[96];
  std::snprintf(thread, sizeof thread, "Problematic thread is %lu/%lu\r\n", threadId, threadHandle);
  const char* lines[] = {"Attempting to dump stack trace\r\n", thread, "Attempt complete\r\n"};
  // The name is relative, so the file lands in the current directory. If it cannot be opened,
  // standard error still gets the lines.
  int file = ::open("CRASHLOG", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  for (const char* line : lines) {
    writeAll(STDERR_FILENO, line, std::strlen(line));
    if (file >= 0) writeAll(file, line, std::strlen(line));
  }
  if (file >= 0) ::close(file);
}

// False means that a collector took the message and will log it again on its flush; true means
// that it was entered or counted here.
bool offerError(const String& message) {
  if (ErrorCollector::collect(message)) return false;
  CancellationBlock block;
  ErrorRecord& record = ErrorRecord::instance();
  // Escaping and the timestamp are done before the lock is taken, which keeps the locked part
  // short.
  String escaped = message.xmlEscape();
  String now = isoTimestamp(0, false);
  MutexLock hold(record.mutex);
  // The count goes on after the lists stop growing. After 25 errors, 20 are stored and the count
  // is 25, from which writeErrorXml derives 5 additional ones.
  if (++record.count <= kRecordedErrors) {
    record.messages.push_back(escaped);
    record.times.push_back(now);
  }
  return true;
}

void clearErrorRecord() {
  ErrorRecord& record = ErrorRecord::instance();
  MutexLock hold(record.mutex);
  record.messages.clear();
  record.times.clear();
}

void writeErrorXml(XMLElement& parent) {
  ErrorRecord& record = ErrorRecord::instance();
  MutexLock hold(record.mutex);
  for (size_t i = 0; i < record.messages.size(); ++i) {
    XMLElement* element = parent.addElement("error-message");
    // Both lists are filled together under the mutex, so index i names the message and its time.
    element->setAttribute("timestamp", record.times[i]);
    element->addText(record.messages[i], 0);
  }
  if (record.count > kRecordedErrors) {
    XMLElement* element = parent.addElement("error-message");
    // This is the time at which the report is written, not that of any of the errors left out.
    element->setAttribute("timestamp", isoTimestamp(0, false));
    String text(static_cast<unsigned long>(record.count - kRecordedErrors));
    text += " additional error messages have been written to the log file.";
    element->addText(text, 0);
  }
}

}  // namespace BRSearchUtil
