#pragma once

#include "capi/core/IQXFieldInstance.h"

// Tells the server to drop the stored field of this name: an empty element
// of type "remove".
class CQXRemoveFieldInstance : public IQXFieldInstance {
 public:
  explicit CQXRemoveFieldInstance(const BRSearchUtil::String& name)
      : IQXFieldInstance(name, BRSearchUtil::String()) {}

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;
};
