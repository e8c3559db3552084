#pragma once

#include <cstdio>
#include <memory>

#include "capi/util/CQXTokenSource.h"
#include "searchutil/base/String.h"

// The bytes of a file as they are on disk, for plain text and HTML that the
// tokenizer reads itself. The source owns the open file; a copy opens the
// same path anew. Opening and reading failures throw EQXTokenizerException.
class CQXRawFileTokenSource : public CQXTokenSource {
 public:
  explicit CQXRawFileTokenSource(const char* path);
  CQXRawFileTokenSource(const CQXRawFileTokenSource& other);
  CQXRawFileTokenSource& operator=(const CQXRawFileTokenSource&) = delete;
  ~CQXRawFileTokenSource() override;

  void reset() override;
  unsigned read(void* buffer, unsigned size) override;

 private:
  struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  BRSearchUtil::String path;
  std::unique_ptr<std::FILE, FileClose> file;
};
