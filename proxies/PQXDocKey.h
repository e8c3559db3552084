#pragma once

#include <cstdint>
#include <memory>

#include "capi/core/CQXDocKey.h"
#include "platform/host/FrameworkString.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// A document key of its own: (id, type) for a document, (type, input,
// namespace) for a mapping document. Keys equal part by part are Equals and
// hash alike. After Dispose() every operation throws XPNullPointerException.
class PQXDocKey final : public PQXProxy {
 public:
  explicit PQXDocKey(const CQXDocKey& key);  // a copy
  // A null part throws XPNullPointerException.
  PQXDocKey(const bedrock::util::FrameworkString& s1, const bedrock::util::FrameworkString& s2);
  PQXDocKey(const bedrock::util::FrameworkString& s1, const bedrock::util::FrameworkString& s2,
            const bedrock::util::FrameworkString& s3);

  // The same parts; false for null.
  bool Equals(const std::shared_ptr<PQXDocKey>& other) const;
  // The framework hash of the key's text form.
  std::int32_t GetHashCode() const;

  const CQXDocKey* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override;

 private:
  PQXPeer<CQXDocKey> peer_;
};

}  // namespace com::brindle::basalt::impl::search
