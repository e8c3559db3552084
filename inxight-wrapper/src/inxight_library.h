#pragma once

#include <memory>
#include <string>

#include "inxight-wrapper/src/inxight_status.h"
#include "platform/linguistics/Configuration.h"
#include "platform/linguistics/FileAccessor.h"
#include "platform/linguistics/Platform.h"

class generator_cache;

// The one library object: the kit's resource directory, its platform over
// it, and the resource configurations "std" and "expanded". Read-only once
// made, shared by every session.
struct inxight_library {
  explicit inxight_library(const std::string& directory)
      : file_accessor(directory),
        platform(file_accessor),
        std_configuration(platform, "std"),
        expanded_configuration(platform, "expanded") {}

  lingkit::FileAccessor file_accessor;
  lingkit::Platform platform;
  lingkit::Configuration std_configuration;
  lingkit::Configuration expanded_configuration;
};

// Loads the kit from its resource directory and makes the "query" and
// "index" session caches, each capped at 4 sessions or at the value of
// BRSEARCH_INXIGHT_SESSION_CAP. A second call without inxight_cleanup is
// IXS_ERROR. Not to be run while anything else uses the wrapper.
int32_t inxight_initialize(const char* directory, inxight_status* status) noexcept;

// Deletes the caches and the library. Sessions must be closed first: the
// generators of open sessions are left alive. Not to be run while anything
// else uses the wrapper.
int32_t inxight_cleanup(inxight_status* status) noexcept;

// Writes "message -- file:line" (at most 255 bytes) to the trace at level 0
// when that is on, and to standard error when toStderr is set.
void iw_log(const char* file, int line, const char* message, bool toStderr) noexcept;

namespace inxight_detail {

// The library and the cache of a session mode (1: "index", any other:
// "query"); null while not initialised. Valid until inxight_cleanup.
const inxight_library* library() noexcept;
generator_cache* cache_for_mode(int mode) noexcept;

}  // namespace inxight_detail
