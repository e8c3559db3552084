/*
 * Owns the process's one library object and the two session caches built over it, and writes the
 * wrapper's log lines. inxight_initialize fills the three globals and inxight_cleanup empties
 * them. Sessions reach them through library and cache_for_mode, which take no lock and give null
 * while the globals are empty.
 */
#include "inxight-wrapper/src/inxight_library.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "capi/base/APIGlobals.h"
#include "inxight-wrapper/src/generator_cache.h"
#include "searchutil/base/Descriptor.h"

namespace {

constexpr size_t kLogLimit = 255;
constexpr int kIndexMode = 1;

// Process-wide state, written only by initialisation and clean-up.
std::unique_ptr<inxight_library> theLibrary;
// Both caches refer to the platform and configuration inside theLibrary, so they are declared
// after it and must be destroyed before it.
std::unique_ptr<generator_cache> queryCache;
std::unique_ptr<generator_cache> indexCache;

void writeToStderr(const char* text) noexcept {
  // Room for 255 characters, the line break and the closing NUL.
  char line[kLogLimit + 2];
  const int length = std::snprintf(line, sizeof line, "%s\n", text);
  if (length > 0) BRSearchUtil::writeAll(STDERR_FILENO, line, static_cast<size_t>(length));
}

}  // namespace

int32_t inxight_initialize(const char* directory, inxight_status* status) noexcept {
  if (status == nullptr) return IXS_UNINITIALIZED;
  return inxight_detail::guarded(*status, [&] {
    if (theLibrary) {
      inxight_set_status(*status, IXS_ERROR, "attempted reinitialization of inxight library");
      return;
    }
    // Everything is built in locals first, so a failure leaves the globals empty and
    // initialisation can be tried again.
    auto library = std::make_unique<inxight_library>(directory == nullptr ? "" : directory);
    auto query =
        std::make_unique<generator_cache>("query", library->std_configuration, library->platform);
    auto index =
        std::make_unique<generator_cache>("index", library->std_configuration, library->platform);
    theLibrary = std::move(library);
    queryCache = std::move(query);
    indexCache = std::move(index);
  });
}

int32_t inxight_cleanup(inxight_status* status) noexcept {
  if (status == nullptr) return IXS_UNINITIALIZED;
  return inxight_detail::guarded(*status, [&] {
    queryCache.reset();
    indexCache.reset();
    theLibrary.reset();
  });
}

void iw_log(const char* file, int line, const char* message, bool toStderr) noexcept {
  char text[kLogLimit + 1];
  // The message comes first, so an overlong one pushes file and line past the cut.
  std::snprintf(text, sizeof text, "%s -- %s:%d", message == nullptr ? "" : message,
                file == nullptr ? "" : file, line);
  bool toStandardError = toStderr;
  try {
    if (apiGlobals.isTraceOn(APIGlobals::TRACE_DETAIL))
      apiGlobals.trace(APIGlobals::TRACE_DETAIL, BRSearchUtil::String(text), file, line);
  } catch (...) {
    toStandardError = true;  // the trace could not take it: keep the line on standard error
  }
  if (toStandardError) writeToStderr(text);
}

namespace inxight_detail {

const inxight_library* library() noexcept { return theLibrary.get(); }

generator_cache* cache_for_mode(int mode) noexcept {
  return mode == kIndexMode ? indexCache.get() : queryCache.get();
}

}  // namespace inxight_detail
