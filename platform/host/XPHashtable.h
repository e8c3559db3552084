#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/IXPDictionary.h"
#include "platform/host/XPEnumerator.h"

namespace com::brindle::bedrock::util {

// The framework's hash table. Keys compare by Equal and hash by Hash; for a
// shared pointer the defaults mean the identity of the object it points to.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class XPHashtable final : public IXPDictionary<K, V> {
 public:
  V GetElement(const K& key) const override {
    const auto found = table_.find(key);
    return found == table_.end() ? V{} : found->second;
  }
  std::shared_ptr<IXPEnumerator<V>> GetElements() const override {
    std::vector<V> values;
    values.reserve(table_.size());
    for (const auto& entry : table_) values.push_back(entry.second);
    return std::make_shared<XPEnumerator<V>>(std::move(values));
  }
  void PutElement(K key, V value) override { table_[std::move(key)] = std::move(value); }
  std::size_t Size() const override { return table_.size(); }

 private:
  std::unordered_map<K, V, Hash, Equal> table_;
};

}  // namespace com::brindle::bedrock::util
