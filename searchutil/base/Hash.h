#pragma once

#include <cstdint>

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// The lookup2 hash of 1996 over length bytes, with one twist that the stored
// and exchanged hashes rely on: each byte enters as a signed 8-bit value,
// sign-extended, so bytes from 0x80 to 0xFF hash differently from the
// published function (ASCII text hashes the same).
std::uint32_t lookup2Hash(const void* data, unsigned length, unsigned initialValue);

// The smallest allowed bucket count (a prime from 53 to 4294967291) that is at
// least the hint; the largest when none is.
std::uint32_t primeBucketCount(std::uint32_t hint);

// Hash functors of the library's hash maps.
template <typename K>
struct Hash;

template <>
struct Hash<String> {
  std::uint32_t operator()(const String& key) const {
    return lookup2Hash(static_cast<const char*>(key), key.getLength(), 0);
  }
};

}  // namespace BRSearchUtil
