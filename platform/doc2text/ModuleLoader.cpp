/*
 * Finds a shared object relative to the running program and looks up its entry function. The
 * candidate paths are tried in order, and the reason for the last failure is kept for the Failure
 * thrown when none works.
 */
#include "platform/doc2text/ModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

std::string programFolder() {
  std::array<char, PATH_MAX> buffer{};
  ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink adds no terminating zero, so the length bounds the string. A failed call gives an
  // empty path, and the folder falls back to ".".
  std::string path(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

// Never unloaded: the libraries behind a module keep global state that must
// outlive every reader it made.
void* loadModuleEntry(const std::string& fileName, const char* entryName) {
  std::string folder = programFolder();
  std::string error = fileName + " not found";
  std::string beside = folder;
  beside.append("/").append(fileName);
  std::string inLib = folder;
  inLib.append("/../lib/").append(fileName);
  for (const std::string& candidate : {inLib, beside}) {
    if (::access(candidate.c_str(), F_OK) != 0) continue;
    // RTLD_NOW makes an unresolved function fail here, where the next candidate can still be
    // tried, instead of in the middle of a document.
    void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      error = ::dlerror();
      continue;
    }
    if (void* entry = ::dlsym(handle, entryName)) return entry;
    error = fileName + " has no entry point";
  }
  throw Failure(ExitCode::kToolFailed, error);
}

}  // namespace doc2text
