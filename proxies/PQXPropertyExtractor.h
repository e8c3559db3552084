#pragma once

#include <vector>

#include "platform/host/ISearchPropertyExtractor.h"

namespace com::brindle::basalt::impl::search {

// Reads the document properties of a file on disk through the text
// extraction child, one run per GetProperties(). A plain object without a
// native peer; one thread at a time.
class PQXPropertyExtractor : public basalt::search::ISearchPropertyExtractor {
 public:
  PQXPropertyExtractor() = default;

  void SetFilePath(const basalt::search::String& filePath) override { filePath_ = filePath; }
  basalt::search::String GetFilePath() override { return filePath_; }
  // Without a path (null or empty): DelveTokenizerException, and no child is
  // started. Failures of the child arrive as framework exceptions.
  std::vector<basalt::search::DelveFileProperty> GetProperties() override;

 private:
  basalt::search::String filePath_ = nullptr;
};

}  // namespace com::brindle::basalt::impl::search
