#pragma once

#include <memory>
#include <string>

#include "platform/doc2text/DocumentReader.h"
#include "platform/doc2text/PdfModule.h"

namespace doc2text {

// The text of a PDF document, a page at a time, through the PDF module. Throws
// Failure: kToolFailed when the module cannot be loaded, and what the module
// reports (kDamaged, kEncrypted) when the document cannot be opened.
class PdfReader : public DocumentReader {
 public:
  explicit PdfReader(const std::string& path);
  ~PdfReader() override;
  PdfReader(const PdfReader&) = delete;
  PdfReader& operator=(const PdfReader&) = delete;

  bool next(std::string& out) override;
  Properties properties() override;

 private:
  const PdfModuleApi* api_;
  void* document_ = nullptr;
  int pages_ = 0;
  int nextPage_ = 0;
};

}  // namespace doc2text
