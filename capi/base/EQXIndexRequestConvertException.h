#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "capi/base/EQXAPIException.h"

class IQXIndexResponse;

// Deletes an index response through its virtual destructor. Defined next to
// the response interface, so that this layer needs no more than its name.
struct IQXIndexResponseDelete {
  void operator()(IQXIndexResponse* response) const noexcept;
};

// Some documents of an index request could not be written as request text.
// Carries their positions (from 0, in the doc set's writing order) and, once
// the index request has run, its response.
//
// The exception owns the response until getIndexResponse hands it out. A copy
// takes the response over from its source (thrown exceptions are copied, and
// only the last copy may own it); the failed positions are copied.
class EQXIndexRequestConvertException : public EQXIOException {
 public:
  // Takes indexResponse over; it may be null.
  EQXIndexRequestConvertException(const BRSearchUtil::String& message,
                                  const std::vector<uint32_t>& failedDocs,
                                  IQXIndexResponse* indexResponse);
  EQXIndexRequestConvertException(const EQXIndexRequestConvertException& other);
  EQXIndexRequestConvertException& operator=(const EQXIndexRequestConvertException&) = delete;
  ~EQXIndexRequestConvertException() override;

  std::vector<uint32_t> getFailedDocs() const { return failedDocs; }
  // Hands the response to the caller; a second call answers null.
  std::unique_ptr<IQXIndexResponse, IQXIndexResponseDelete> getIndexResponse();

 private:
  std::vector<uint32_t> failedDocs;
  // Mutable because a copy takes the response over from a const source.
  mutable std::unique_ptr<IQXIndexResponse, IQXIndexResponseDelete> indexResponse;
};
