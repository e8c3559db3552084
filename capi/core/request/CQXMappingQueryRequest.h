#pragma once

#include <memory>

#include "capi/core/connection/IQXConnection.h"
#include "capi/core/request/CQXFormats.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "searchutil/base/String.h"

// Lists entries of the server's mapping collection: those of a type and an
// input (with a namespace), or the best bets that point at a document. The
// command is one query of the collection:
//   COLLECTION mappings @type:T [ AND EXACT F:"K"] [ AND F:"E"]
//   [ AND EXACT namespace:"N"] [ AND custom:true] [ timeout S]
//    PRINT FIELDS * [results range]
// where input, extra value and namespace go as token-stream text of the
// given language (default "--") and blank ones leave their clause out.
//
// The mapping type is written as it stands, so one that holds white space,
// a control byte, a double quote or a parenthesis is refused with
// EQXIllegalArgumentException; values holding control bytes other than
// white space are refused too, and an unknown language code throws the
// tokenizer configuration's exception, all before anything is sent.
//
// Each list answers a new query response, owned by the caller, whose doc set
// is a mapping doc set of the entries found. Sender failures pass on. The
// connection is the caller's and must outlive the request; one thread.
class IQXMappingQueryRequest {
 public:
  using String = BRSearchUtil::String;

  virtual ~IQXMappingQueryRequest() = default;
  virtual void setResultLowerBound(int lower) = 0;
  virtual void setResultUpperBound(int upper) = 0;
  virtual void setServerTimeout(unsigned seconds) = 0;
  // Lists only the entries that callers defined.
  virtual void setCustomOnly() = 0;
  virtual std::unique_ptr<IQXQueryResponse> listMappings(const String& type, const String& input,
                                                         const String& nameSpace,
                                                         const String& languageCode) = 0;
  virtual std::unique_ptr<IQXQueryResponse> listMappings(const String& type, const String& input,
                                                         const String& nameSpace) = 0;
  virtual std::unique_ptr<IQXQueryResponse> listBestBetMappingsByTarget(
      const String& id, const String& type, const String& nameSpace,
      const String& languageCode) = 0;
  virtual std::unique_ptr<IQXQueryResponse> listBestBetMappingsByTarget(
      const String& id, const String& type, const String& nameSpace) = 0;
};

class CQXMappingQueryRequest : public IQXMappingQueryRequest {
 public:
  explicit CQXMappingQueryRequest(IQXConnection* connection) : connection(connection) {}

  void setResultLowerBound(int lower) override;
  void setResultUpperBound(int upper) override;
  void setServerTimeout(unsigned seconds) override;
  void setCustomOnly() override { customOnly = true; }
  std::unique_ptr<IQXQueryResponse> listMappings(const String& type, const String& input,
                                                 const String& nameSpace,
                                                 const String& languageCode) override;
  std::unique_ptr<IQXQueryResponse> listMappings(const String& type, const String& input,
                                                 const String& nameSpace) override;
  std::unique_ptr<IQXQueryResponse> listBestBetMappingsByTarget(
      const String& id, const String& type, const String& nameSpace,
      const String& languageCode) override;
  std::unique_ptr<IQXQueryResponse> listBestBetMappingsByTarget(const String& id,
                                                                const String& type,
                                                                const String& nameSpace) override;

  // What a list sends, without the handshake and the line end.
  struct Query {
    String type;
    String keyField;
    String keyValue;
    String extraValue;
    String nameSpace;
    String languageCode;
  };
  String buildCommand(const Query& query) const;

 private:
  std::unique_ptr<IQXQueryResponse> run(const Query& query);

  IQXConnection* connection;
  bool printFlag = false;
  CQXResultsRangeFormat resultsRangeFormat;
  bool timeoutFlag = false;
  unsigned serverTimeout = 0;
  bool customOnly = false;
};
