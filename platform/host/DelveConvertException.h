#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/host/DelveException.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::exceptions {

// Some documents of an index operation could not be turned into request text.
// It names the documents that failed, in the order of their doc set, and
// carries the operation's response. The exception shares both with the caller;
// the documents stay valid while their doc set does.
class DelveConvertException : public DelveException {
 public:
  DelveConvertException(bedrock::util::FrameworkString message,
                        std::vector<std::shared_ptr<search::ISearchDoc>> failedDocs,
                        std::shared_ptr<search::ISearchIndexResponse> response)
      : DelveException(std::move(message)),
        failedDocs_(std::move(failedDocs)),
        response_(std::move(response)) {}

  // The documents that failed conversion; an element may be null when the
  // failed position named no document of the set.
  const std::vector<std::shared_ptr<search::ISearchDoc>>& GetFailedDocs() const {
    return failedDocs_;
  }
  // The response of the operation.
  const std::shared_ptr<search::ISearchIndexResponse>& GetResponse() const { return response_; }

 private:
  std::vector<std::shared_ptr<search::ISearchDoc>> failedDocs_;
  std::shared_ptr<search::ISearchIndexResponse> response_;
};

}  // namespace com::brindle::basalt::exceptions
