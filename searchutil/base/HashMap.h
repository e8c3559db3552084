#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "searchutil/base/Hash.h"

namespace BRSearchUtil {

// A chained hash table whose bucket count is one of a fixed list of primes.
// New nodes enter at the head of their bucket; before an insertion the table
// moves to the next prime once it holds more than twice as many nodes as
// buckets. Iteration runs through the buckets in order and each bucket from
// its head. The table owns its nodes; a node stays where it is until it is
// cleared, so node pointers stay valid across resizes. A table belongs to one
// thread at a time.
template <typename Node, typename K, typename H, typename E>
class HashTable {
 public:
  class Iterator {
   public:
    Iterator(const HashTable* table, Node* node) : table_(table), node_(node) {}
    Node& operator*() const { return *node_; }
    Node* operator->() const { return node_; }
    Node* node() const { return node_; }
    Iterator& operator++() {
      node_ = table_->next(node_);
      return *this;
    }
    bool operator==(const Iterator& other) const { return node_ == other.node_; }

   private:
    const HashTable* table_;
    Node* node_;
  };

  explicit HashTable(std::uint32_t bucketHint = 0) : buckets_(primeBucketCount(bucketHint)) {}
  HashTable(const HashTable&) = delete;
  HashTable& operator=(const HashTable&) = delete;
  HashTable(HashTable&&) noexcept = default;
  HashTable& operator=(HashTable&&) noexcept = default;
  ~HashTable() { deleteNodes(); }

  std::uint32_t size() const { return count_; }
  std::uint32_t bucketCount() const { return static_cast<std::uint32_t>(buckets_.size()); }

  // Deletes every node and goes back to the smallest bucket count.
  void clear() {
    deleteNodes();
    buckets_ = Buckets(primeBucketCount(0));
  }

  // Moves to the smallest allowed bucket count of at least hint; never shrinks.
  void resize(std::uint32_t hint) {
    if (hint <= bucketCount()) return;
    Buckets fresh(primeBucketCount(hint));
    for (auto& head : buckets_) {
      while (head) {
        std::unique_ptr<Node> node = std::move(head);
        head = std::move(node->next);
        auto& target = fresh[hasher_(node->key) % fresh.size()];
        node->next = std::move(target);
        target = std::move(node);
      }
    }
    buckets_ = std::move(fresh);
  }

  // The node of the key, made with a default value when there was none.
  Node* findOrInsert(const K& key, bool& inserted) {
    if (count_ / 2 > bucketCount()) resize(bucketCount() + 1);
    auto& head = buckets_[bucketOf(key)];
    for (Node* node = head.get(); node; node = node->next.get()) {
      if (equal_(node->key, key)) {
        inserted = false;
        return node;
      }
    }
    auto node = std::make_unique<Node>(key);
    node->next = std::move(head);
    head = std::move(node);
    ++count_;
    inserted = true;
    return head.get();
  }

  Node* find(const K& key) const {
    for (Node* node = buckets_[bucketOf(key)].get(); node; node = node->next.get()) {
      if (equal_(node->key, key)) return node;
    }
    return nullptr;
  }
  Iterator findIterator(const K& key) const { return Iterator(this, find(key)); }

  // The first node, null when the table is empty.
  Node* first() const { return headFrom(0); }
  // The node after the given one, null at the end.
  Node* next(const Node* node) const {
    if (node->next) return node->next.get();
    return headFrom(bucketOf(node->key) + 1);
  }
  Iterator begin() const { return Iterator(this, first()); }
  Iterator end() const { return Iterator(this, nullptr); }

 private:
  using Buckets = std::vector<std::unique_ptr<Node>>;

  std::size_t bucketOf(const K& key) const { return hasher_(key) % buckets_.size(); }

  Node* headFrom(std::size_t bucket) const {
    for (; bucket < buckets_.size(); ++bucket) {
      if (buckets_[bucket]) return buckets_[bucket].get();
    }
    return nullptr;
  }

  // Unlinks chains one node at a time, so a long chain cannot exhaust the stack.
  void deleteNodes() {
    for (auto& head : buckets_) {
      while (head) head = std::move(head->next);
    }
    count_ = 0;
  }

  std::uint32_t count_ = 0;
  Buckets buckets_;
  [[no_unique_address]] H hasher_;
  [[no_unique_address]] E equal_;
};

template <typename K, typename V>
struct HashMapNode {
  explicit HashMapNode(const K& k) : key(k), value() {}
  std::unique_ptr<HashMapNode> next;
  K key;
  V value;
};

template <typename K>
struct HashSetNode {
  explicit HashSetNode(const K& k) : key(k) {}
  std::unique_ptr<HashSetNode> next;
  K key;
};

template <typename K, typename V, typename H = Hash<K>, typename E = std::equal_to<K>>
class HashMap : public HashTable<HashMapNode<K, V>, K, H, E> {
 public:
  using Node = HashMapNode<K, V>;
  using HashTable<Node, K, H, E>::HashTable;

  // The value of the key, default-constructed when the key is new.
  V& operator[](const K& key) {
    bool inserted = false;
    return this->findOrInsert(key, inserted)->value;
  }
};

template <typename K, typename H = Hash<K>, typename E = std::equal_to<K>>
class HashSet : public HashTable<HashSetNode<K>, K, H, E> {
 public:
  using Node = HashSetNode<K>;
  using HashTable<Node, K, H, E>::HashTable;
};

}  // namespace BRSearchUtil
