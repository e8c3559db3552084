#pragma once

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The id of one index transaction: three unsigned parts (checkpoint, queue
// segment, offset in the segment). A value that stays valid on its own, apart
// from the response it came from.
class ISearchTransactionID : public virtual IDisposable {
 public:
  // The sum of the three parts, modulo 2^32.
  virtual int GetHashCode() = 0;
  // True when `other` is an id of this kind with the same three parts.
  virtual bool Equals(const std::shared_ptr<ISearchTransactionID>& other) = 0;
  // -1, 0 or 1 as this id orders before, with or after `other`, part by part;
  // 1 when `other` is null or of another kind.
  virtual int CompareTo(const std::shared_ptr<ISearchTransactionID>& other) = 0;
  // The three parts in decimal, joined by "_", or "Invalid".
  virtual String ToString() = 0;
  // The same text as ToString().
  virtual String toString() = 0;
  // False for the invalid id, whose three parts are all 4294967295.
  virtual bool isValid() = 0;
};

}  // namespace com::brindle::basalt::search
