#pragma once

#include <cstdint>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/base/Time.h"

namespace BRSearchUtil {

// File helpers over the system's file calls. Paths use "/". Sizes are 64-bit
// and times are 64-bit seconds since 1970, so large files and late dates
// come out right. Failures are answered as values (codes, -1, 1 or false);
// nothing throws. The helpers keep no state; concurrent calls on the same
// paths race as the file system's own calls do.

// The file system can describe the path.
bool fileExists(const String& path);
// Size in bytes, -1 on failure.
std::int64_t fileSize(const String& path);
std::int64_t fileSize(int descriptor);
// The status-change and modification times, -1 on failure.
Seconds fileChangeTime(const String& path);
Seconds fileModificationTime(const String& path);
// The modification time as an ISO timestamp with the zone, or "[NOT FOUND]".
String fileModificationText(const String& path);
// Sets the access and modification times to now; 1 on failure, else 0.
int touchFile(const String& path);

// FILE_RENAME_FAILED on failure.
ErrorCode renameFile(const String& from, const String& to);
// Up to 5 attempts 100 ms apart, for files held open for a moment;
// FILE_REMOVE_FAILED when all fail.
ErrorCode removeFile(const String& path);
// Copies the bytes and permissions, replacing an existing target; 1 on
// failure, else 0.
int copyFile(const String& from, const String& to);
// Copies the first length bytes (after a byte-order mark, which the reading
// stream skips) into a new or truncated target; FILE_READ_FAILED when fewer
// are there, else the failed open's code.
ErrorCode copyFileBytes(const String& from, const String& to, std::int64_t length);

// The working directory; on failure out is the error's text and 1 answered.
int currentDirectory(String& out);
// Kilobytes available to the caller on the path's volume, at most
// 0xFFFFFFFF; FILESYSTEM_STAT_FAILED on failure.
ErrorCode freeDiskKilobytes(const String& path, unsigned& kilobytes);

// The CRC-32 of polynomial 0x04C11DB7, most significant bit first, without
// reflection (the bytes 123456789 give 0xFC891918 after the final XOR).
void crc32Update(const unsigned char* data, int length, unsigned& crc);
// The checksum and length of a file's bytes after any byte-order mark.
ErrorCode fileChecksum(const String& path, unsigned& checksum, std::uint64_t& length);

// Creates and removes a scratch directory with a file in it.
bool isWritableDirectory(const String& path);
// EC_CLUSTER_HOME_DOESNT_EXIST, EC_CLUSTER_HOME_PERMISSIONS_BAD or OK.
ErrorCode checkClusterHome(const String& path);

}  // namespace BRSearchUtil
