/*
 * Presents a PDF as a DocumentReader by calling the module's function table. The constructor opens
 * the document and counts its pages, next moves through them, and the destructor gives the handle
 * back.
 */
#include "platform/doc2text/PdfReader.h"

#include "platform/doc2text/Failure.h"
#include "platform/doc2text/ModuleLoader.h"

namespace doc2text {
namespace {

const PdfModuleApi* loadModule() {
  static const PdfModuleApi* api = reinterpret_cast<Doc2textPdfModuleEntry>(
      loadModuleEntry(DOC2TEXT_PDF_MODULE_FILE, DOC2TEXT_PDF_MODULE_ENTRY))();
  return api;
}

}  // namespace

PdfReader::PdfReader(const std::string& path) : api_(loadModule()) {
  int code = 0;
  std::string message;
  document_ = api_->open(path.c_str(), &code, &message);
  // The destructor does not run when the constructor throws, so close never receives this null
  // handle.
  if (document_ == nullptr) throw Failure(static_cast<ExitCode>(code), message);
  pages_ = api_->pageCount(document_);
}

PdfReader::~PdfReader() { api_->close(document_); }

bool PdfReader::next(std::string& out) {
  if (nextPage_ >= pages_) return false;
  api_->pageText(document_, nextPage_++, &out);
  // Keeps the last word of a page apart from the first of the next.
  out += '\n';
  return true;
}

Properties PdfReader::properties() {
  Properties properties;
  api_->properties(document_, &properties);
  return properties;
}

}  // namespace doc2text
