#include "capi/query/IQXAnalysis.h"

#include <string>

#include "searchutil/base/Hash.h"

std::uint32_t IQXAnalysis::analysisHash::operator()(IQXAnalysis* analysis) const {
  const BRSearchUtil::String text = analysis->getAnalysisString();
  return BRSearchUtil::lookup2Hash(static_cast<const char*>(text), text.getLength(), 0);
}

bool IQXAnalysis::analysisEq::operator()(IQXAnalysis* left, IQXAnalysis* right) const {
  if (left == right) return true;
  const BRSearchUtil::String leftText = left->getAnalysisString();
  const BRSearchUtil::String rightText = right->getAnalysisString();
  return leftText.getLength() == rightText.getLength() &&
         std::char_traits<char>::compare(leftText, rightText, leftText.getLength()) == 0;
}
