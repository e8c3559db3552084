/*
 * Takes a reading of the process's own resources from /proc and the C library's allocator, and
 * formats it as one line of text.
 */
#include "tests/soak/ProcessGauge.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace soak {

namespace {

std::size_t countEntries(const char* folder) {
  std::size_t count = 0;
  std::error_code error;
  // The error_code overloads keep a failure from throwing; a folder that cannot be opened counts
  // as 0.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    ++count;
  return count;
}

// Every thread lists the children it started; together they are ours.
std::size_t countChildren() {
  std::size_t count = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
       it.increment(error)) {
    // A thread may end during the walk; its file then fails to open and adds nothing.
    std::ifstream list(it->path() / "children");
    long pid = 0;
    while (list >> pid) ++count;
  }
  return count;
}

std::size_t residentNow() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  // statm counts pages, total size first and resident second; 2500 resident pages of 4096 bytes
  // make 10240000 bytes.
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

ProcessGauge ProcessGauge::now() {
  ProcessGauge gauge;
  gauge.descriptors = countEntries("/proc/self/fd") - 1;  // less the listing's own
  gauge.children = countChildren();
  // Read after both counts, whose iterators and streams are gone by now and no longer hold heap.
  gauge.heapBytes = mallinfo2().uordblks;
  gauge.residentBytes = residentNow();
  return gauge;
}

std::string ProcessGauge::describe() const {
  std::ostringstream text;
  // Whole KiB, rounded down: 1536 bytes show as 1.
  text << descriptors << " descriptors, " << children << " children, " << heapBytes / 1024
       << " KiB heap in use, " << residentBytes / 1024 << " KiB resident";
  return text.str();
}

}  // namespace soak
