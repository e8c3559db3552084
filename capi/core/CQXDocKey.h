#pragma once

#include "searchutil/base/String.h"

// The name of a document inside a doc set: (id, type, empty) for a document,
// (type, input, namespace) for a mapping document. A plain value; copies are
// independent. Ordered part by part, each part by its bytes.
class CQXDocKey {
 public:
  CQXDocKey(const BRSearchUtil::String& first, const BRSearchUtil::String& second)
      : first(first), second(second) {}
  CQXDocKey(const BRSearchUtil::String& first, const BRSearchUtil::String& second,
            const BRSearchUtil::String& third)
      : first(first), second(second), third(third) {}

  const BRSearchUtil::String& getFirst() const { return first; }
  const BRSearchUtil::String& getSecond() const { return second; }
  const BRSearchUtil::String& getThird() const { return third; }

  bool operator==(const CQXDocKey& other) const;
  bool operator<(const CQXDocKey& other) const;

  // "first,second", and ",third" after it unless the third part is blank.
  BRSearchUtil::String toString() const;

 private:
  BRSearchUtil::String first;
  BRSearchUtil::String second;
  BRSearchUtil::String third;
};
