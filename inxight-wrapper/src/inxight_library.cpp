#include "inxight-wrapper/src/inxight_library.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "capi/base/APIGlobals.h"
#include "inxight-wrapper/src/generator_cache.h"

namespace {

constexpr size_t kLogLimit = 255;
constexpr int kIndexMode = 1;

// Process-wide state, written only by initialisation and clean-up.
std::unique_ptr<inxight_library> theLibrary;
std::unique_ptr<generator_cache> queryCache;
std::unique_ptr<generator_cache> indexCache;

void writeToStderr(const std::string& text) {
  std::string line = text + "\n";
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace

int32_t inxight_initialize(const char* directory, inxight_status* status) noexcept {
  if (status == nullptr) return IXS_UNINITIALIZED;
  return inxight_detail::guarded(*status, [&] {
    if (theLibrary) {
      inxight_set_status(*status, IXS_ERROR, "attempted reinitialization of inxight library");
      return;
    }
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
  try {
    std::string text = std::string(message == nullptr ? "" : message) + " -- " +
                       (file == nullptr ? "" : file) + ":" + std::to_string(line);
    if (text.size() > kLogLimit) text.resize(kLogLimit);
    if (apiGlobals.isTraceOn(APIGlobals::TRACE_DETAIL))
      apiGlobals.trace(APIGlobals::TRACE_DETAIL, BRSearchUtil::String(text.c_str()), file, line);
    if (toStderr) writeToStderr(text);
  } catch (...) {
    // Logging never fails its caller.
  }
}

namespace inxight_detail {

const inxight_library* library() noexcept { return theLibrary.get(); }

generator_cache* cache_for_mode(int mode) noexcept {
  return mode == kIndexMode ? indexCache.get() : queryCache.get();
}

}  // namespace inxight_detail
