/*
 * Checks the hash function and the hash map and set that use it. The hash is compared with a
 * reference written out here, over lengths that cover empty input, a tail alone and whole 12-byte
 * blocks. The container tests then pin bucket counts, the moment of growth, node order within a
 * bucket and iteration; some use hashers simple enough to make the layout predictable.
 */
#include "searchutil/base/HashMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

using BRSearchUtil::HashMap;
using BRSearchUtil::HashSet;
using BRSearchUtil::String;

namespace {

// The published lookup2, bytes taken unsigned, as the yardstick.
std::uint32_t publishedLookup2(const unsigned char* k, std::uint32_t length, std::uint32_t c) {
  std::uint32_t a = 0x9e3779b9u, b = 0x9e3779b9u;
  auto mix = [&] {
    a -= b;
    a -= c;
    a ^= c >> 13;
    b -= c;
    b -= a;
    b ^= a << 8;
    c -= a;
    c -= b;
    c ^= b >> 13;
    a -= b;
    a -= c;
    a ^= c >> 12;
    b -= c;
    b -= a;
    b ^= a << 16;
    c -= a;
    c -= b;
    c ^= b >> 5;
    a -= b;
    a -= c;
    a ^= c >> 3;
    b -= c;
    b -= a;
    b ^= a << 10;
    c -= a;
    c -= b;
    c ^= b >> 15;
  };
  std::uint32_t len = length;
  auto word = [](const unsigned char* p) {
    return p[0] + (std::uint32_t(p[1]) << 8) + (std::uint32_t(p[2]) << 16) +
           (std::uint32_t(p[3]) << 24);
  };
  // Each whole block adds one little-endian word to a, b and c and is then mixed. For 25 bytes
  // this runs twice and leaves len at 1.
  for (; len >= 12; len -= 12, k += 12) {
    a += word(k);
    b += word(k + 4);
    c += word(k + 8);
    mix();
  }
  // The full length goes into c, not the remainder. That is why tail bytes 8 to 10 start at shift
  // 8 in the table below: at shift 0 they would land on the length's low byte. At most 11 bytes
  // remain, one per table entry.
  c += length;
  std::uint32_t* targets[11] = {&a, &a, &a, &a, &b, &b, &b, &b, &c, &c, &c};
  const unsigned shifts[11] = {0, 8, 16, 24, 0, 8, 16, 24, 8, 16, 24};
  for (std::uint32_t i = 0; i < len; ++i) *targets[i] += std::uint32_t(k[i]) << shifts[i];
  mix();
  return c;
}

// Hashes a key to its own value, so different keys never share a hash.
struct NumberHash {
  std::uint32_t operator()(int key) const { return static_cast<std::uint32_t>(key); }
};

}  // namespace

TEST(Lookup2Hash, MatchesThePublishedHashForAscii) {
  const std::string ascii = "The quick brown fox jumps over the lazy dog, twice over.";
  // Lengths 0 to 56 bring up each tail size from 0 to 11, both alone and after whole blocks. The
  // text stays below 0x80, where signed and unsigned bytes read the same.
  for (unsigned length = 0; length <= ascii.size(); ++length) {
    for (unsigned initial : {0u, 7u}) {
      EXPECT_EQ(
          BRSearchUtil::lookup2Hash(ascii.data(), length, initial),
          publishedLookup2(reinterpret_cast<const unsigned char*>(ascii.data()), length, initial))
          << length;
    }
  }
}

TEST(Lookup2Hash, HighBytesEnterSignExtended) {
  // A byte 0x80 followed by three zero bytes adds 0xFFFFFF80 to its word, as
  // the bytes 80 FF FF FF do in the published hash; in the tail and in a block.
  const unsigned char tail[] = {0x80, 0, 0, 0};
  const unsigned char tailSeen[] = {0x80, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(BRSearchUtil::lookup2Hash(tail, 4, 0), publishedLookup2(tailSeen, 4, 0));
  EXPECT_NE(BRSearchUtil::lookup2Hash(tail, 4, 0), publishedLookup2(tail, 4, 0));
  // 0xC3 opens the second word of a whole block, so it must count as 0xFFFFFFC3. The thirteenth
  // byte leaves a tail of one, so the block and tail steps both run.
  unsigned char block[13] = {'x', 'y', 'z', 'w', 0xC3, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'};
  unsigned char blockSeen[13] = {'x',  'y', 'z', 'w', 0xC3, 0xFF, 0xFF,
                                 0xFF, 'a', 'b', 'c', 'd',  'e'};
  EXPECT_EQ(BRSearchUtil::lookup2Hash(block, 13, 0), publishedLookup2(blockSeen, 13, 0));
  EXPECT_EQ(BRSearchUtil::Hash<String>()(String("abc")), BRSearchUtil::lookup2Hash("abc", 3, 0));
}

TEST(HashMap, BucketCountsComeFromThePrimeList) {
  // A requested count is raised to the next prime in the list: 54 becomes 97, while 97 is listed
  // and stays.
  EXPECT_EQ((HashMap<String, int>().bucketCount()), 53u);
  EXPECT_EQ((HashMap<String, int>(54).bucketCount()), 97u);
  EXPECT_EQ((HashMap<String, int>(97).bucketCount()), 97u);
  // Here the result is below the request, since 4294967291 is the largest prime that fits in 32
  // bits.
  EXPECT_EQ(BRSearchUtil::primeBucketCount(4294967295u), 4294967291u);
  EXPECT_EQ(BRSearchUtil::primeBucketCount(3221225474u), 4294967291u);
}

TEST(HashMap, GrowsBeforeAnInsertionOnceItHoldsTwiceItsBuckets) {
  HashMap<int, int, NumberHash> map;
  bool inserted = false;
  // Growth is judged on the size before the insertion. At the last key the map holds 107, and 107
  // / 2 = 53 is not above 53, so no resize happens yet.
  for (int key = 0; key < 108; ++key) map.findOrInsert(key, inserted)->value = key * 2;
  EXPECT_EQ(map.size(), 108u);
  EXPECT_EQ(map.bucketCount(), 53u);
  // 108 / 2 = 54 > 53: the next call resizes first, even for a present key.
  auto* node = map.findOrInsert(5, inserted);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(node->value, 10);
  EXPECT_EQ(map.bucketCount(), 97u);
  EXPECT_EQ(map.size(), 108u);
  // Finds each key again, since a node left in a bucket chosen for 53 would be missed when looked
  // up among 97.
  for (int key = 0; key < 108; ++key) ASSERT_EQ(map.find(key)->value, key * 2);
  EXPECT_EQ(map.find(500), nullptr);
}

TEST(HashMap, InsertsLooksUpAndIterates) {
  HashMap<String, int> map;
  EXPECT_EQ(map.first(), nullptr);
  EXPECT_EQ(map.begin(), map.end());
  std::set<std::string> keys;
  for (int i = 0; i < 500; ++i) {
    const String key = String("key") + String(i);
    map[key] = i;
    keys.insert(std::string(static_cast<char*>(key)));
  }
  bool inserted = true;
  map.findOrInsert(String("key7"), inserted);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(map[String("key7")], 7);
  EXPECT_EQ(map.size(), 500u);
  // Indexing an absent key inserts it with a zero value, so this check itself raises the size to
  // 501.
  EXPECT_EQ(map[String("fresh")], 0);
  EXPECT_EQ(map.size(), 501u);
  std::set<std::string> seen;
  unsigned count = 0;
  for (auto* node = map.first(); node; node = map.next(node), ++count) {
    seen.insert(std::string(static_cast<char*>(node->key)));
  }
  // The count shows that no node is visited twice, and comparing the sets shows that none is
  // skipped.
  EXPECT_EQ(count, 501u);
  keys.insert("fresh");
  EXPECT_EQ(seen, keys);
  EXPECT_EQ(map.findIterator(String("key9"))->value, 9);
  unsigned ranged = 0;
  for (auto& node : map) ranged += node.key.getLength() > 0;
  EXPECT_EQ(ranged, 501u);
  map.clear();
  EXPECT_EQ(map.size(), 0u);
  // The table had grown to hold 501 nodes, so clear must also bring the bucket count back to its
  // starting value.
  EXPECT_EQ(map.bucketCount(), 53u);
  EXPECT_EQ(map.first(), nullptr);
}

TEST(HashMap, NewestNodeOfABucketComesFirst) {
  // Gives each key the same hash, which forces them into one bucket and makes the chain order
  // visible.
  struct Same {
    std::uint32_t operator()(int) const { return 3; }
  };
  HashMap<int, int, Same> map;
  map[1] = 1;
  map[2] = 2;
  map[3] = 3;
  auto* node = map.first();
  EXPECT_EQ(node->key, 3);
  EXPECT_EQ(map.next(node)->key, 2);
  EXPECT_EQ(map.next(map.next(node))->key, 1);
  EXPECT_EQ(map.next(map.next(map.next(node))), nullptr);
}

TEST(HashSet, HoldsEachKeyOnce) {
  struct ByText {
    bool operator()(const String& a, const String& b) const { return a == b; }
  };
  HashSet<String, BRSearchUtil::Hash<String>, ByText> set;
  bool inserted = false;
  set.findOrInsert(String("a"), inserted);
  EXPECT_TRUE(inserted);
  set.findOrInsert(String("a"), inserted);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(set.size(), 1u);
  EXPECT_NE(set.find(String("a")), nullptr);
}
