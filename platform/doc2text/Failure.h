#pragma once

#include <stdexcept>
#include <string>

namespace doc2text {

// The exit codes of the program. The client only tells 0 from the rest, and
// 9 from the rest during its start-up check; the other values tell a person
// reading a log why a document was refused.
enum class ExitCode : int {
  kDone = 0,
  kUsage = 2,
  kUnreadable = 3,   // missing, not a regular file, no permission
  kDamaged = 4,      // truncated or malformed
  kEncrypted = 5,    // needs a password
  kUnsupported = 6,  // a binary format that no reader knows
  kToolFailed = 7,   // a helper program or module could not do its work
  kNoMemory = 8,
  kExecutable = 9,  // programs are never converted
};

// Why a document cannot be converted. Thrown by the readers, caught once in
// the program's main function, which ends with the code.
// Visible to the modules too, which throw it across their boundary.
class __attribute__((visibility("default"))) Failure : public std::runtime_error {
 public:
  Failure(ExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ExitCode code() const { return code_; }

 private:
  ExitCode code_;
};

}  // namespace doc2text
