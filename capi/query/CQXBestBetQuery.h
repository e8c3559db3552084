#pragma once

#include "capi/query/CQXBaseQuery.h"

// The best bets of a namespace for an input:
// NAMESPACE ns BESTBET "token text of the input", in English.
// Construction refuses, with EQXIllegalArgumentException, a namespace that is
// not a single safe word and an input with a control byte.
class CQXBestBetQuery : public CQXBaseQuery {
 public:
  CQXBestBetQuery(const BRSearchUtil::String& input, const BRSearchUtil::String& nameSpace);

  BRSearchUtil::String getMainStatement() override;

 private:
  BRSearchUtil::String tokenText;
  BRSearchUtil::String nameSpace;
};
