#include "capi/query/CQXScoring.h"

using BRSearchUtil::String;

namespace {

// Indexed by scoring method.
constexpr const char* kMethodNames[] = {"",     "bool", "tf",    "logtf",   "flat",
                                        "bm25", "idf",  "tfidf", "logtfidf"};

bool isIdfMethod(IQXQuery::QXScoringMethod method) {
  return method == IQXQuery::IDF_SCORING || method == IQXQuery::TFIDF_SCORING ||
         method == IQXQuery::LOGTFIDF_SCORING;
}

String bracketedWeight(float weight) { return " [" + String(weight, "%G") + "]"; }

}  // namespace

const char* CQXTermScoring::getMethodName(IQXQuery::QXScoringMethod method) {
  if (method < 0 || method >= static_cast<int>(std::size(kMethodNames))) return "";
  return kMethodNames[method];
}

String CQXTermScoring::getScoringString() const {
  const char* name = getMethodName(method);
  if (*name == 0) return String();
  String text = multiplied ? " TIMES METRIC " : " METRIC ";
  text += name;
  if (isIdfMethod(method)) text += " ALL";
  text += bracketedWeight(weight);
  return text;
}

String CQXRankScoring::getScoringString() const {
  String text = multiplied ? " TIMES RANK " : " RANK ";
  text += field;
  if (defaultScore != 0.0f) text += " DEFAULT " + String(defaultScore, "%G");
  text += bracketedWeight(weight);
  return text;
}
