#include "capi/util/CQXRawFileTokenSource.h"

#include "capi/base/EQXAPIException.h"

CQXRawFileTokenSource::CQXRawFileTokenSource(const char* path)
    : path(path), file(std::fopen(path, "re")) {
  if (!file) throw EQXTokenizerException("CQXRawFileTokenSource unable to open file for reading.");
}

CQXRawFileTokenSource::CQXRawFileTokenSource(const CQXRawFileTokenSource& other)
    : CQXRawFileTokenSource(static_cast<const char*>(other.path)) {}

CQXRawFileTokenSource::~CQXRawFileTokenSource() = default;

void CQXRawFileTokenSource::reset() {
  std::fseek(file.get(), 0, SEEK_SET);
  std::clearerr(file.get());
}

unsigned CQXRawFileTokenSource::read(void* buffer, unsigned size) {
  const size_t count = std::fread(buffer, 1, size, file.get());
  if (count == 0 && std::ferror(file.get()))
    throw EQXTokenizerException("CQXRawFileTokenSource read error");
  return static_cast<unsigned>(count);
}
