/*
 * Compares keys part by part, the first difference deciding, so map lookup agrees with equality;
 * as text, "7", "order" and a blank third part give "7,order".
 */
#include "capi/core/CQXDocKey.h"

bool CQXDocKey::operator==(const CQXDocKey& other) const {
  return first == other.first && second == other.second && third == other.third;
}

bool CQXDocKey::operator<(const CQXDocKey& other) const {
  if (first != other.first) return first < other.first;
  if (second != other.second) return second < other.second;
  return third < other.third;
}

BRSearchUtil::String CQXDocKey::toString() const {
  BRSearchUtil::String text = first + "," + second;
  if (!third.blank()) text += "," + third;
  return text;
}
