#pragma once

#include <vector>

#include "capi/util/CQXTokenSource.h"

// Text held in memory (field values, query text, mapping inputs). The source
// owns a copy of the bytes. A copy starts at the beginning of the same bytes.
class CQXBufferTokenSource : public CQXTokenSource {
 public:
  // Throws EQXTokenizerException for a null data pointer, or with the text of
  // the memory failure when the copy cannot be made.
  CQXBufferTokenSource(const char* data, unsigned length);
  CQXBufferTokenSource(const CQXBufferTokenSource& other);
  CQXBufferTokenSource& operator=(const CQXBufferTokenSource&) = delete;

  void reset() override { position = 0; }
  unsigned read(void* buffer, unsigned size) override;

 private:
  std::vector<char> bytes;
  unsigned position = 0;
};
