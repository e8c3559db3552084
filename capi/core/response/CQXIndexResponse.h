#pragma once

#include "capi/core/response/CQXResponseParser.h"
#include "searchutil/base/String.h"
#include "searchutil/cluster/IndexRecordID.h"

class IQXConnection;
class CQXDocsetTIDCache;

// The answer to a change of the index (documents added, updated or deleted,
// mappings defined or deleted): what the node executed, how many documents,
// terms and deletions it counted, and the transaction id of the change.
//
// Owned by the caller of the request, or by the conversion exception that
// carries it. One thread at a time.
class IQXIndexResponse {
 public:
  virtual ~IQXIndexResponse() = default;

  virtual BRSearchUtil::String getRequestType() const = 0;
  virtual int getNumDocuments() const = 0;
  virtual int getNumTerms() const = 0;
  virtual int getNumDeleted() const = 0;
  virtual const BRSearchUtil::IndexRecordID& getTransactionID() const = 0;
  // Waits up to the given seconds, polling once a second, until the cluster
  // reports the change as searchable; 0 answers true at once without asking,
  // a negative wait false. Failures of the status request pass on.
  virtual bool isSearchable(IQXConnection& connection, int seconds) = 0;

 protected:
  IQXIndexResponse() = default;
};

class CQXIndexResponse : public IQXIndexResponse {
 public:
  CQXIndexResponse() { reset(); }

  BRSearchUtil::String getRequestType() const override { return requestType; }
  int getNumDocuments() const override { return numDocuments; }
  int getNumTerms() const override { return numTerms; }
  int getNumDeleted() const override { return numDeleted; }
  const BRSearchUtil::IndexRecordID& getTransactionID() const override { return transactionID; }
  bool isSearchable(IQXConnection& connection, int seconds) override;
  // The same wait against a given cache and its clock.
  bool isSearchable(IQXConnection& connection, int seconds, CQXDocsetTIDCache& cache);

  void reset();

 private:
  friend class CQXIndexResponseParser;

  BRSearchUtil::String requestType;
  int numDocuments = 0;
  int numTerms = 0;
  int numDeleted = 0;
  BRSearchUtil::IndexRecordID transactionID;
};

// Reads an index reply: the "request" element names the type, and the
// element of that name carries the type, the document count and the
// transaction id; "numTerms" and "numDeleted" carry their totals. The
// response is not owned and must outlive the parser.
class CQXIndexResponseParser : public CQXResponseParser {
 public:
  explicit CQXIndexResponseParser(CQXIndexResponse& response) : response(response) {}

  void reset() override;
  void startElement(const char* name, const char** attributes) override;

 private:
  CQXIndexResponse& response;
  BRSearchUtil::String requestType;
};
