/*
 * Appends entries to a file and moves to a new or reopened one when the date calls for it. write
 * holds the mutex throughout: it opens the file if asked, lets rollOverIfDue close, tidy and
 * reopen it, then formats, writes and checks the entry. The helpers that take no lock expect the
 * caller to hold the mutex, which is not recursive, so they must not call the public methods.
 */
#include "searchutil/logfile/LogFile.h"

#include <algorithm>
#include <utility>

#include "searchutil/base/Time.h"
#include "searchutil/io/FileUtil.h"
#include "searchutil/io/QXDirectory.h"
#include "searchutil/log/ErrorReport.h"

namespace BRSearchUtil {

LogFile::LogFile(const String& path, bool daily, const String& nodeName)
    : basePath(path), daily(daily), nodeName(nodeName) {}

LogFile::~LogFile() { close(); }

ErrorCode LogFile::open() {
  std::lock_guard guard(mutex);
  return openUnlocked();
}

ErrorCode LogFile::openUnlocked() {
  if (isOpen) {
    reportError(FILE_OPEN_FAILED, "Opening a log file that is open", __FILE__, __LINE__);
    return FILE_OPEN_FAILED;
  }
  String name = daily ? basePath + "-" + dateStamp() : basePath;
  ErrorCode r = stream.openForAppend(name);
  if (r != OK) {
    reportError(r, "Opening a log file", __FILE__, __LINE__);
    return r;
  }
  // Remembered for rollOverIfDue, which compares them with the date of each later write.
  std::tm today = localTime(nullptr, 0);
  currentPath = name;
  dayOfMonth = today.tm_mday;
  month = today.tm_mon;
  isOpen = true;
  return OK;
}

void LogFile::close() {
  std::lock_guard guard(mutex);
  closeUnlocked();
}

void LogFile::closeUnlocked() {
  if (isOpen) stream.close();
  isOpen = false;
}

// Old daily files are those next to this one whose names begin with the
// base name and that are older than the maximum age. A base path without a
// folder names files of the current one, and is matched as it stands.
void LogFile::removeOldFiles() {
  String directory = QXDirectory::dirName(basePath);
  String prefix = directory.getLength() == 0 ? String() : directory + "/";
  QXDirectory listing;
  // A nonzero answer means the folder could not be opened; nothing is removed then. In the loop
  // below an empty name marks the end of the listing.
  if (listing.open(directory.getLength() == 0 ? String(".") : directory)) return;
  String name;
  for (listing.nextEntry(name, false); name.getLength() > 0; listing.nextEntry(name, false)) {
    String path = prefix + name;
    if (path.find(basePath) != 0) continue;
    // The larger age counts: with a maximum of 30, ages of 2 and 40 days give 40 and the file
    // goes, while exactly 30 stays. The cast keeps the comparison signed, as a negative age would
    // otherwise turn into a huge one.
    int age = std::max(daysSince(fileChangeTime(path)), daysSince(fileModificationTime(path)));
    if (age > static_cast<int>(maxAgeDays)) removeFile(path);
  }
}

ErrorCode LogFile::rollOverIfDue() {
  std::tm today = localTime(nullptr, 0);
  // The month is compared as well because a daily file left idle from the 5th of one month to the
  // 5th of the next shows the same day.
  bool due = (daily && today.tm_mday != dayOfMonth) || today.tm_mon != month;
  if (!due) return OK;
  // Must come first, since openUnlocked refuses a file that is still open. If reopening fails, the
  // file stays closed.
  closeUnlocked();
  if (maxAgeDays != 0) removeOldFiles();
  return openUnlocked();
}

String LogFile::entryText(const String& message, const String& attributes) const {
  String text = String("<entry ") + "timestamp=\"" + isoTimestamp(0, false) + "\" ";
  if (nodeName.getLength() > 0) text += String(" node=\"") + nodeName + "\"";
  if (attributes.getLength() > 0) text += String(" ") + attributes + " ";
  text += ">\n";
  // Inserted as it stands, so the element that the logger has already built and escaped survives.
  text += message;
  if (message.lastChar() != '\n') text += "\n";
  text += "</entry>\n";
  return text;
}

ErrorCode LogFile::write(const String& message, const String& attributes, bool openFirst) {
  std::lock_guard guard(mutex);
  if (openFirst) {
    ErrorCode r = openUnlocked();
    if (r != OK) return r;
  }
  if (!isOpen) return FILE_OPEN_FAILED;
  ErrorCode r = rollOverIfDue();
  if (r != OK) return r;
  String text = entryText(message, attributes);
  unsigned length = static_cast<unsigned>(std::char_traits<char>::length(text));
  // An error left from an earlier entry would otherwise fail this one at the hasError check.
  stream.clearError();
  r = stream.write(static_cast<const char*>(text), length) == length ? OK : FILE_WRITE_FAILED;
  if (r == OK && (flushEachEntry || openFirst)) r = stream.flush();
  if (r == OK && stream.hasError()) r = FILE_WRITE_FAILED;
  if (openFirst) {
    closeUnlocked();
    // Closing can fail as well, but an earlier failure keeps its own code.
    if (r == OK && stream.hasError()) r = FILE_CLOSE_FAILED;
  }
  return r;
}

ErrorCode LogFile::write(const String& message, bool openFirst) {
  return write(message, String(), openFirst);
}

ErrorCode LogFile::flush() {
  std::lock_guard guard(mutex);
  return isOpen ? stream.flush() : OK;
}

std::int64_t LogFile::getSize() {
  std::lock_guard guard(mutex);
  return isOpen ? stream.getSize() : -1;
}

String LogFile::getFileName() {
  std::lock_guard guard(mutex);
  // Still the last path opened after the file is closed.
  return currentPath;
}

unsigned LogFile::setMaxAgeDays(unsigned days) {
  std::lock_guard guard(mutex);
  return std::exchange(maxAgeDays, days);
}

bool LogFile::setFlushEachEntry(bool flush) {
  std::lock_guard guard(mutex);
  return std::exchange(flushEachEntry, flush);
}

}  // namespace BRSearchUtil
