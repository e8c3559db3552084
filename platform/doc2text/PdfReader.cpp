#include "platform/doc2text/PdfReader.h"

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
  std::string path(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Never unloaded: the PDF library keeps global state that must outlive us.
const PdfModuleApi* loadModule() {
  static const PdfModuleApi* api = [] {
    std::string folder = programFolder();
    std::string error = "not found";
    for (const std::string& candidate :
         {folder + "/../lib/" DOC2TEXT_PDF_MODULE_FILE, folder + "/" DOC2TEXT_PDF_MODULE_FILE}) {
      void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) {
        if (::access(candidate.c_str(), F_OK) == 0) error = ::dlerror();
        continue;
      }
      auto entry =
          reinterpret_cast<Doc2textPdfModuleEntry>(::dlsym(handle, DOC2TEXT_PDF_MODULE_ENTRY));
      if (entry != nullptr) return entry();
      error = "no entry point";
    }
    throw Failure(ExitCode::kToolFailed, "PDF module: " + error);
  }();
  return api;
}

}  // namespace

PdfReader::PdfReader(const std::string& path) : api_(loadModule()) {
  int code = 0;
  std::string message;
  document_ = api_->open(path.c_str(), &code, &message);
  if (document_ == nullptr) throw Failure(static_cast<ExitCode>(code), message);
  pages_ = api_->pageCount(document_);
}

PdfReader::~PdfReader() { api_->close(document_); }

bool PdfReader::next(std::string& out) {
  if (nextPage_ >= pages_) return false;
  api_->pageText(document_, nextPage_++, &out);
  out += '\n';
  return true;
}

Properties PdfReader::properties() {
  Properties properties;
  api_->properties(document_, &properties);
  return properties;
}

}  // namespace doc2text
