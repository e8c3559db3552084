#pragma once

#include <cstdint>
#include <mutex>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/io/StdioStream.h"
#include "searchutil/log/LogFileInterface.h"

namespace BRSearchUtil {

// A log file of XML-like entries ("<entry timestamp=... >" message
// "</entry>"), appended to. A daily file carries the date in its name and
// moves to a new one when the day changes; every file is reopened when the
// month changes, and old daily files beyond a maximum age are removed then.
//
// Thread-safe: each file has its own mutex around its writes. Failures are
// answered as codes, a failed write included.
class LogFile : public LogFileInterface {
 public:
  LogFile(const String& path, bool daily, const String& nodeName);
  ~LogFile() override;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  ErrorCode open();
  ErrorCode write(const String& message, const String& attributes, bool openFirst) override;
  ErrorCode write(const String& message, bool openFirst);
  ErrorCode flush() override;
  void close();
  std::int64_t getSize();
  String getFileName() override;
  String getNodeName() const { return nodeName; }
  String getBasePath() const { return basePath; }

  // Each answers the old value. 0 days keeps every old file.
  unsigned setMaxAgeDays(unsigned days);
  bool setFlushEachEntry(bool flush);

 private:
  ErrorCode openUnlocked();
  void closeUnlocked();
  ErrorCode rollOverIfDue();
  void removeOldFiles();
  String entryText(const String& message, const String& attributes) const;

  std::mutex mutex;
  StdioStream stream{true};
  String basePath;
  String currentPath;
  bool daily;
  int dayOfMonth = 0;
  int month = 0;
  bool isOpen = false;
  unsigned maxAgeDays = 0;
  bool flushEachEntry = false;
  String nodeName;
};

}  // namespace BRSearchUtil
