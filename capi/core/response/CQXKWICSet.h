#pragma once

#include <memory>
#include <set>
#include <vector>

#include "capi/core/response/CQXKWIC.h"

class IQXDoc;

// The excerpts of one returned document, in reply order, with the field
// names and the tokens that they matched (each set in byte order). The set
// owns its KWICs; pointers handed out stay valid as long as the set. One
// thread at a time.
class IQXKWICSet {
 public:
  virtual ~IQXKWICSet() = default;
  virtual std::vector<IQXKWIC*> getKWICsForField(const BRSearchUtil::String& name) const = 0;
  virtual std::vector<IQXKWIC*> getKWICsForToken(const BRSearchUtil::String& token) const = 0;
  virtual std::set<BRSearchUtil::String> getMatchingFields() const = 0;
  virtual std::set<BRSearchUtil::String> getMatchingTokens() const = 0;
  virtual std::vector<IQXKWIC*> getKWICs() const = 0;
  // The document's reply text of the field, highlighted with the tokens of
  // that field's KWICs. Empty for a document that was not read from a reply;
  // the document's own failure for a field it cannot give as reply text
  // passes on.
  virtual BRSearchUtil::String highlightFieldInDoc(const IQXDoc& doc,
                                                   const BRSearchUtil::String& fieldName,
                                                   const BRSearchUtil::String& startTag,
                                                   const BRSearchUtil::String& endTag) const = 0;
};

class CQXKWICSet : public IQXKWICSet {
 public:
  std::vector<IQXKWIC*> getKWICsForField(const BRSearchUtil::String& name) const override;
  std::vector<IQXKWIC*> getKWICsForToken(const BRSearchUtil::String& token) const override;
  std::set<BRSearchUtil::String> getMatchingFields() const override { return fields; }
  std::set<BRSearchUtil::String> getMatchingTokens() const override { return tokens; }
  std::vector<IQXKWIC*> getKWICs() const override;
  BRSearchUtil::String highlightFieldInDoc(const IQXDoc& doc, const BRSearchUtil::String& fieldName,
                                           const BRSearchUtil::String& startTag,
                                           const BRSearchUtil::String& endTag) const override;

  void addKWIC(std::unique_ptr<CQXKWIC> kwic);

 private:
  std::vector<std::unique_ptr<CQXKWIC>> kwics;
  std::set<BRSearchUtil::String> fields;
  std::set<BRSearchUtil::String> tokens;
};
