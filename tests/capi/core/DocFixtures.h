#pragma once

#include <functional>
#include <string>

#include "capi/base/CQXStringWriter.h"
#include "capi/base/EQXAPIException.h"
#include "capi/base/IQXStreamWriter.h"
#include "capi/core/CQXDoc.h"
#include "capi/core/IQXFieldInstance.h"

namespace docfixtures {

inline std::string str(const BRSearchUtil::String& s) { return std::string(s, s.getLength()); }

// The message of the Refusal that action throws, or "(no exception)".
template <typename Refusal = EQXAPIException>
std::string refusal(const std::function<void()>& action) {
  try {
    action();
  } catch (const Refusal& e) {
    return e.getMessage();
  }
  return "(no exception)";
}

// What a writer sends to a stream, as text.
template <typename Writer>
std::string written(Writer& writer) {
  BRSearchUtil::String target;
  CQXStringWriter stream(target);
  writer.write(stream);
  return str(target);
}

// A string stream that records a write error once it holds more than a
// given number of bytes.
class FailingStream : public CQXStringWriter {
 public:
  FailingStream(BRSearchUtil::String& target, unsigned limit)
      : CQXStringWriter(target), target(target), limit(limit) {}
  bool hasError() override { return target.getLength() > limit; }
  BRSearchUtil::ErrorCode getError(int*) override {
    return hasError() ? BRSearchUtil::SOCKET_WRITE_FAILED : BRSearchUtil::OK;
  }

 private:
  BRSearchUtil::String& target;
  unsigned limit;
};

// A field whose text cannot be tokenized: it closes its element and throws
// the non-fatal failure, as text fields do.
class UntokenizableField : public IQXFieldInstance {
 public:
  UntokenizableField(const BRSearchUtil::String& name, const char* message)
      : IQXFieldInstance(name, ""), message(message) {}
  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override {
    writeTypedOpening(stream);
    stream.write("\n</field>\n", 10);
    throw EQXNonFatalTokenizerException(message);
  }

 private:
  const char* message;
};

// A document that can hold the field above.
class DocWithBadField : public CQXDoc {
 public:
  explicit DocWithBadField(const char* message) { addBadField("bad", message); }
  void addBadField(const char* name, const char* message) {
    addFieldBeside(std::make_unique<UntokenizableField>(name, message));
  }
};

}  // namespace docfixtures
