#pragma once

#include <vector>

#include "platform/host/DelveFileProperty.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Reads the document properties (title, author, ...) of a file on disk. A plain
// object, used from one thread at a time.
class ISearchPropertyExtractor {
 public:
  virtual ~ISearchPropertyExtractor() = default;

  // Sets the file to read; null clears it.
  virtual void SetFilePath(const String& filePath) = 0;
  // The file to read, or null.
  virtual String GetFilePath() = 0;
  // The file's properties; without a file path, DelveTokenizerException.
  virtual std::vector<DelveFileProperty> GetProperties() = 0;
};

}  // namespace com::brindle::basalt::search
