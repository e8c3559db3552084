#pragma once

#include "platform/host/XPException.h"

// The search framework's exceptions: each carries the message of the failure
// that it reports. All of them are XPExceptions, so XPException::GetInstance
// passes them on unchanged.
namespace com::brindle::basalt::exceptions {

// A failure of the search client that no narrower kind below describes.
class DelveException : public bedrock::util::XPException {
 public:
  using XPException::XPException;
};

// No connection to a search node could be made or kept.
class DelveConnectException : public DelveException {
 public:
  using DelveException::DelveException;
};

// A request failed on its way to the node or back, or the node reported an error.
class DelveRequestException : public DelveException {
 public:
  using DelveException::DelveException;
};

// The node refused to take the request.
class DelveRequestRejectedException : public DelveException {
 public:
  using DelveException::DelveException;
};

// Text could not be split into tokens, or a file could not be read for it.
class DelveTokenizerException : public DelveException {
 public:
  using DelveException::DelveException;
};

// Reading or writing a stream, a file or a socket failed.
class DelveIOException : public DelveException {
 public:
  using DelveException::DelveException;
};

// A document or a doc set is not in the form that it must have.
class DelveDocFormatException : public DelveException {
 public:
  using DelveException::DelveException;
};

// A query text could not be parsed.
class DelveSyntaxException : public DelveException {
 public:
  using DelveException::DelveException;
};

// A checkpoint could not be created, restored or committed.
class DelveCheckpointException : public DelveException {
 public:
  using DelveException::DelveException;
};

}  // namespace com::brindle::basalt::exceptions
