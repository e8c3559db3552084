#pragma once

#include "platform/host/ISearchContextWindow.h"

namespace com::brindle::basalt::impl::search {

// The highlighted text of one passage and whether it holds a whole phrase of
// the query. A plain value.
class PQXContextWindow final : public basalt::search::ISearchContextWindow {
 public:
  PQXContextWindow(basalt::search::String context, bool containsPhrase)
      : contextString_(std::move(context)), containsPhrase_(containsPhrase) {}

  basalt::search::String GetContextString() override { return contextString_; }
  bool ContainsPhrase() override { return containsPhrase_; }

 private:
  basalt::search::String contextString_;
  bool containsPhrase_;
};

}  // namespace com::brindle::basalt::impl::search
