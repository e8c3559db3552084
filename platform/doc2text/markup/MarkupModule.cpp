// The entry point of the module that holds the HTML, XML and zip readers.

#include <libxml/parser.h>

#include "platform/doc2text/FormatsModule.h"
#include "platform/doc2text/markup/HtmlReader.h"
#include "platform/doc2text/markup/PackageReader.h"

namespace doc2text {
namespace {

std::unique_ptr<DocumentReader> openHtmlFile(const std::string& path, const std::string& encoding) {
  return std::make_unique<HtmlReader>(HtmlReader::fileSource(path), encoding);
}

std::unique_ptr<DocumentReader> openHtmlBytes(std::string bytes, const std::string& encoding) {
  auto shared = std::make_shared<const std::string>(std::move(bytes));
  return std::make_unique<HtmlReader>(HtmlReader::memorySource(shared), encoding);
}

void ignoreMessage(void*, const char*, ...) {}
void ignoreError(void*, xmlErrorPtr) {}

constexpr FormatsModuleApi api{packageType, openPackage, openHtmlFile, openHtmlBytes};

}  // namespace
}  // namespace doc2text

extern "C" __attribute__((visibility("default"))) const doc2text::FormatsModuleApi*
doc2text_formats_module() {
  // A broken document is an answer, not something to print.
  xmlSetGenericErrorFunc(nullptr, doc2text::ignoreMessage);
  xmlSetStructuredErrorFunc(nullptr, doc2text::ignoreError);
  return &doc2text::api;
}
