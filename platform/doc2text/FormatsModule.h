#pragma once

#include <memory>
#include <string>

#include "platform/doc2text/DocumentReader.h"
#include "platform/doc2text/FileType.h"

// The readers that need the XML and zip libraries live in a module that is
// loaded only for documents that need them, so that plain text and the
// file identification of most files start without those libraries. The
// functions throw Failure as the readers do.
namespace doc2text {

struct FormatsModuleApi {
  // The kind of a zip file: docx, xlsx, pptx, odt, ods, odp or unknown.
  FileType (*packageType)(const std::string& path);
  std::unique_ptr<DocumentReader> (*openPackage)(const std::string& path, FileType type);
  // encoding as for HtmlReader: empty lets the document tell.
  std::unique_ptr<DocumentReader> (*openHtmlFile)(const std::string& path,
                                                  const std::string& encoding);
  std::unique_ptr<DocumentReader> (*openHtmlBytes)(std::string bytes, const std::string& encoding);
};

// The module, loaded on first use. Throws Failure(kToolFailed).
const FormatsModuleApi& formatsModule();

}  // namespace doc2text

extern "C" {
using Doc2textFormatsModuleEntry = const doc2text::FormatsModuleApi* (*)();
}

#define DOC2TEXT_FORMATS_MODULE_ENTRY "doc2text_formats_module"
#define DOC2TEXT_FORMATS_MODULE_FILE "doc2text-formats.so"
