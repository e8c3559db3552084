#include "searchutil/base/Hash.h"

#include <algorithm>
#include <iterator>

namespace BRSearchUtil {

namespace {

constexpr std::uint32_t primeList[] = {
    53u,        97u,        193u,       389u,       769u,        1543u,       3079u,
    6151u,      12289u,     24593u,     49157u,     98317u,      196613u,     393241u,
    786433u,    1572869u,   3145739u,   6291469u,   12582917u,   25165843u,   50331653u,
    100663319u, 201326611u, 402653189u, 805306457u, 1610612741u, 3221225473u, 4294967291u};

// clang-format off
void mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  a -= b; a -= c; a ^= c >> 13;
  b -= c; b -= a; b ^= a << 8;
  c -= a; c -= b; c ^= b >> 13;
  a -= b; a -= c; a ^= c >> 12;
  b -= c; b -= a; b ^= a << 16;
  c -= a; c -= b; c ^= b >> 5;
  a -= b; a -= c; a ^= c >> 3;
  b -= c; b -= a; b ^= a << 10;
  c -= a; c -= b; c ^= b >> 15;
}
// clang-format on

// A byte as it enters the hash: signed, sign-extended, then shifted.
std::uint32_t byteAt(const signed char* k, unsigned index, unsigned shift) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(k[index])) << shift;
}

std::uint32_t word(const signed char* k, unsigned at) {
  return byteAt(k, at, 0) + byteAt(k, at + 1, 8) + byteAt(k, at + 2, 16) + byteAt(k, at + 3, 24);
}

}  // namespace

std::uint32_t lookup2Hash(const void* data, unsigned length, unsigned initialValue) {
  const signed char* k = static_cast<const signed char*>(data);
  std::uint32_t a = 0x9e3779b9u;
  std::uint32_t b = 0x9e3779b9u;
  std::uint32_t c = initialValue;
  unsigned left = length;
  for (; left >= 12; left -= 12, k += 12) {
    a += word(k, 0);
    b += word(k, 4);
    c += word(k, 8);
    mix(a, b, c);
  }
  c += length;
  // The remaining bytes; c's lowest byte is kept for the length.
  switch (left) {
    case 11:
      c += byteAt(k, 10, 24);
      [[fallthrough]];
    case 10:
      c += byteAt(k, 9, 16);
      [[fallthrough]];
    case 9:
      c += byteAt(k, 8, 8);
      [[fallthrough]];
    case 8:
      b += byteAt(k, 7, 24);
      [[fallthrough]];
    case 7:
      b += byteAt(k, 6, 16);
      [[fallthrough]];
    case 6:
      b += byteAt(k, 5, 8);
      [[fallthrough]];
    case 5:
      b += byteAt(k, 4, 0);
      [[fallthrough]];
    case 4:
      a += byteAt(k, 3, 24);
      [[fallthrough]];
    case 3:
      a += byteAt(k, 2, 16);
      [[fallthrough]];
    case 2:
      a += byteAt(k, 1, 8);
      [[fallthrough]];
    case 1:
      a += byteAt(k, 0, 0);
      break;
    default:
      break;
  }
  mix(a, b, c);
  return c;
}

std::uint32_t primeBucketCount(std::uint32_t hint) {
  const auto* found = std::lower_bound(std::begin(primeList), std::end(primeList), hint);
  return found == std::end(primeList) ? primeList[std::size(primeList) - 1] : *found;
}

}  // namespace BRSearchUtil
