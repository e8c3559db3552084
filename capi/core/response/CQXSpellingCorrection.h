#pragma once

#include <vector>

#include "searchutil/base/String.h"

// A token of the query that the server would spell otherwise, with the
// tokens it suggests and how often each occurs (same order). Owned by the
// query response.
class IQXSpellingCorrection {
 public:
  virtual ~IQXSpellingCorrection() = default;
  virtual BRSearchUtil::String getOriginalToken() const = 0;
  virtual const std::vector<BRSearchUtil::String>& getCorrectedTokens() const = 0;
  virtual const std::vector<int>& getCorrectionFrequencies() const = 0;
};

class CQXSpellingCorrection : public IQXSpellingCorrection {
 public:
  explicit CQXSpellingCorrection(const BRSearchUtil::String& originalToken)
      : originalToken(originalToken) {}

  BRSearchUtil::String getOriginalToken() const override { return originalToken; }
  const std::vector<BRSearchUtil::String>& getCorrectedTokens() const override {
    return correctedTokens;
  }
  const std::vector<int>& getCorrectionFrequencies() const override { return frequencies; }

  void addCorrection(const BRSearchUtil::String& token, int frequency) {
    correctedTokens.push_back(token);
    frequencies.push_back(frequency);
  }

 private:
  BRSearchUtil::String originalToken;
  std::vector<BRSearchUtil::String> correctedTokens;
  std::vector<int> frequencies;
};
