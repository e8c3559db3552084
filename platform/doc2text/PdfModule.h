#pragma once

#include <string>

#include "platform/doc2text/DocumentReader.h"

// The interface between the program and its PDF module, a shared object that
// is loaded only when a document is a PDF: the PDF library is large, and
// linking it into the program would slow every start. Plain functions and
// codes cross the boundary, never exceptions.
namespace doc2text {

struct PdfModuleApi {
  // Opens a document. Answers a handle, or null with *code set to an
  // ExitCode value (kDamaged, kEncrypted, ...) and *message to the reason.
  void* (*open)(const char* path, int* code, std::string* message);
  int (*pageCount)(void* document);
  // Appends the UTF-8 text of one page (counted from 0) to out.
  void (*pageText)(void* document, int page, std::string* out);
  void (*properties)(void* document, Properties* out);
  void (*close)(void* document);
};

}  // namespace doc2text

extern "C" {
// The one symbol of the module.
using Doc2textPdfModuleEntry = const doc2text::PdfModuleApi* (*)();
}

#define DOC2TEXT_PDF_MODULE_ENTRY "doc2text_pdf_module"
#define DOC2TEXT_PDF_MODULE_FILE "doc2text-pdf.so"
