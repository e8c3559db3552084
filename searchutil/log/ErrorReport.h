#pragma once

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"

class XMLElement;

namespace BRSearchUtil {

// The library's error reports. Every report goes through Logger::log with the
// component "Error"; all functions may be called from any thread.

// Logs "Error <name> in <context> of <file> at line <n> (system error code
// <errno>: <text>)" at level 3; context may be null. errno is read first.
void reportError(ErrorCode code, const char* context, const char* file, int line);

// The system's text for an error number (at most 1024 bytes), or
// "Unknown error: <n>"; stored in out, which is answered.
String& systemErrorText(int systemCode, String& out);

// "ASSERT in routine <routine>: <text>" at level 3; assertionFailed then
// aborts the process.
void assertionReport(const char* routine, const char* text);
[[noreturn]] void assertionFailed(const char* routine, const char* text);

// Logs the message (level 3 when isError, else 2) and passes it to the system
// log under the name BrindleSearchServer, pointing at the event log file when
// one is registered.
void eventLogReport(const String& message, bool isError);

// Writes a short note about a crashing thread to standard error and to the
// file CRASHLOG in the working directory.
void crashNote(unsigned long threadId, unsigned long threadHandle);

// The process's error record: the first 20 errors logged with no collector
// active, each with its time, and a count of all of them.
//
// Offers an error that is being logged: when the calling thread has an
// ErrorCollector it takes the message and the answer is false (nothing is to
// be written); otherwise the message is counted, recorded (XML-escaped) while
// there is room, and the answer is true.
bool offerError(const String& message);
// Empties the record; the count stays.
void clearErrorRecord();
// Adds an "error-message" element (attribute "timestamp") to parent for each
// recorded error, and one more that counts those beyond the first 20.
void writeErrorXml(XMLElement& parent);

}  // namespace BRSearchUtil
