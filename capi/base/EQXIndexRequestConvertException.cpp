#include "capi/base/EQXIndexRequestConvertException.h"

EQXIndexRequestConvertException::EQXIndexRequestConvertException(
    const BRSearchUtil::String& message, const std::vector<uint32_t>& failedDocs,
    IQXIndexResponse* indexResponse)
    : EQXIOException(message), failedDocs(failedDocs), indexResponse(indexResponse) {}

EQXIndexRequestConvertException::EQXIndexRequestConvertException(
    const EQXIndexRequestConvertException& other)
    : EQXIOException(other),
      failedDocs(other.failedDocs),
      indexResponse(std::move(other.indexResponse)) {}

EQXIndexRequestConvertException::~EQXIndexRequestConvertException() = default;

std::unique_ptr<IQXIndexResponse, IQXIndexResponseDelete>
EQXIndexRequestConvertException::getIndexResponse() {
  return std::move(indexResponse);
}
