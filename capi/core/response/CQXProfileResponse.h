#pragma once

#include <memory>

#include "capi/core/response/CQXQueryResponse.h"

// The answer to profiling indexed documents against a profile query: the
// query response of the combined query and, per returned document, which of
// the profile's clauses it matched (its tags "t0", "t1", ...).
//
// Owns the query response until releaseChildren hands it over; getQueryResponse
// still points at it afterwards. One thread at a time.
class IQXProfileResponse {
 public:
  virtual ~IQXProfileResponse() = default;

  virtual int getTotal() const = 0;
  // Whether the returned document (id, type) matched clause queryNumber; a
  // number past the profile's clauses or a document not returned is false.
  virtual bool matchedQuery(const BRSearchUtil::String& id, const BRSearchUtil::String& type,
                            unsigned queryNumber) const = 0;

 protected:
  IQXProfileResponse() = default;
};

class CQXProfileResponse : public IQXProfileResponse {
 public:
  CQXProfileResponse(std::unique_ptr<IQXQueryResponse> queryResponse, unsigned numQueries);
  ~CQXProfileResponse() override = default;
  CQXProfileResponse(const CQXProfileResponse&) = delete;
  CQXProfileResponse& operator=(const CQXProfileResponse&) = delete;

  int getTotal() const override { return queryResponse->getTotal(); }
  bool matchedQuery(const BRSearchUtil::String& id, const BRSearchUtil::String& type,
                    unsigned queryNumber) const override;

  IQXQueryResponse* getQueryResponse() const { return queryResponse; }
  // Hands the query response over; a second call answers null.
  std::unique_ptr<IQXQueryResponse> releaseChildren() { return std::move(owned); }

 private:
  std::unique_ptr<IQXQueryResponse> owned;
  IQXQueryResponse* queryResponse;
  unsigned numQueries;
};
