#include "capi/util/CQXBufferTokenSource.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "capi/base/EQXAPIException.h"

CQXBufferTokenSource::CQXBufferTokenSource(const char* data, unsigned length) {
  if (data == nullptr)
    throw EQXTokenizerException("CQXBufferTokenSource initialized to null buffer");
  try {
    bytes.assign(data, data + length);
  } catch (const std::bad_alloc& failure) {
    throw EQXTokenizerException(failure.what());
  }
}

CQXBufferTokenSource::CQXBufferTokenSource(const CQXBufferTokenSource& other)
    : CQXTokenSource(other), bytes(other.bytes) {}

unsigned CQXBufferTokenSource::read(void* buffer, unsigned size) {
  const unsigned count = std::min<unsigned>(size, static_cast<unsigned>(bytes.size()) - position);
  if (count > 0) std::memcpy(buffer, bytes.data() + position, count);
  position += count;
  return count;
}
