#pragma once

#include <memory>
#include <vector>

#include "capi/core/IQXDoc.h"
#include "platform/host/ISearchDoc.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

class PQXDocKey;

// The framework's view of one document of a doc set. The native document
// belongs to its set; the view keeps the set alive, and once the set's proxy
// removes, replaces or clears the document, or the set or its response is
// disposed, every operation throws XPNullPointerException. Native failures
// (a missing field) reach the caller as framework exceptions. One thread at
// a time.
class PQXDoc : public PQXProxy, public virtual basalt::search::ISearchDoc {
 public:
  // A view of `doc` (null gives a view that always fails), which lives as
  // long as `owner` says.
  PQXDoc(IQXDoc* doc, std::shared_ptr<const PQXLifeline> owner);

  // Same id and type (exact comparison); false for any other kind of object.
  bool Equals(const std::shared_ptr<basalt::search::ISearchDoc>& other) override;
  basalt::search::String GetId() override;
  basalt::search::String GetType() override;
  int GetPartitionID() override;
  basalt::search::String GetNodeName() override;
  void RemoveField(const basalt::search::String& fieldName) override;
  bool FieldExists(const basalt::search::String& fieldName) override;
  bool FieldIsNumeric(const basalt::search::String& fieldName) override;
  bool FieldIsInt32Numeric(const basalt::search::String& fieldName) override;
  bool FieldIsFloatNumeric(const basalt::search::String& fieldName) override;
  bool FieldIsInt32MMapNumeric(const basalt::search::String& fieldName) override;
  bool FieldIsFloatMMapNumeric(const basalt::search::String& fieldName) override;
  basalt::search::String GetField(const basalt::search::String& fieldName) override;
  basalt::search::String GetSummary(const basalt::search::String& fieldName) override;
  basalt::search::String GetExternalFilePath(const basalt::search::String& fieldName) override;
  void AddTokens(const basalt::search::String& fieldName,
                 const basalt::search::String& rawTokenString,
                 const basalt::search::String& language) override;
  void AddTokens(const basalt::search::String& fieldName,
                 const basalt::search::String& rawTokenString) override;
  void AppendTokens(const basalt::search::String& fieldName,
                    const basalt::search::String& rawTokenString) override;
  void SetLanguage(const basalt::search::String& fieldName,
                   const basalt::search::String& language) override;
  void AddPhrase(const basalt::search::String& fieldName,
                 const basalt::search::String& rawTokenString,
                 const basalt::search::String& language) override;
  void AppendPhrase(const basalt::search::String& fieldName,
                    const basalt::search::String& rawTokenString) override;
  void AddExternalTokens(const basalt::search::String& fieldName,
                         const basalt::search::String& fileName,
                         const basalt::search::String& language) override;
  void AddExternalTokens(const basalt::search::String& fieldName,
                         const basalt::search::String& fileName) override;
  void Summarize(const basalt::search::String& destFieldName,
                 const basalt::search::String& sourceFieldName, int maxLen) override;
  void SetNumericField(const basalt::search::String& fieldName, float value) override;
  void SetFloatNumericField(const basalt::search::String& fieldName, float value) override;
  void SetFloatMMapNumericField(const basalt::search::String& fieldName, float value) override;
  void SetInt32NumericField(const basalt::search::String& fieldName, int value) override;
  void SetInt32MMapNumericField(const basalt::search::String& fieldName, int value) override;
  void RemoveFieldFromServer(const basalt::search::String& fieldName) override;
  float GetNumericField(const basalt::search::String& fieldName) override;
  float GetFloatNumericField(const basalt::search::String& fieldName) override;
  int GetInt32NumericField(const basalt::search::String& fieldName) override;
  std::vector<basalt::search::String> GetFieldNames() override;
  std::vector<basalt::search::String> GetTags() override;

  // A new key, a copy of the document's own.
  std::shared_ptr<PQXDocKey> GetKey();
  // The memory-mapped forms share the native readers of their kinds.
  float GetFloatMMapNumericField(const basalt::search::String& fieldName);
  int GetInt32MMapNumericField(const basalt::search::String& fieldName);

  // The native document, or null once it ended.
  IQXDoc* GetPeer() const { return peer_.GetPeer(); }
  const PQXPeer<IQXDoc>& Peer() const { return peer_; }

 protected:
  void Free() override;

  PQXPeer<IQXDoc> peer_;
};

}  // namespace com::brindle::basalt::impl::search
