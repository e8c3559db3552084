#pragma once

#include <stdexcept>
#include <string>

namespace lingkit {

// What went wrong inside the kit. Callers map these one to one onto their own
// status codes, so the list only grows at its end.
enum class KitErrorCode {
  generic,
  unknownFormat,
  fileNotFound,
  assertionFailure,
  resourceLoadFailure,
  resourceAbsent,
  resourceMangled,
  resourceWrongSyntax,
  resourceMismatch,
  resourceUnspecified,
  encodingConversionFailure,
  inconsistentEncodingSetting,
  encodingNotDeclared,
  encodingNotSupported,
  languageNotSupported,
  htmlWrongSyntax,
  unbalancedMarkup,
};

// The one exception type that the kit throws itself. Exceptions thrown by a
// caller's ByteStream pass through the kit unchanged.
class KitError : public std::runtime_error {
 public:
  KitError(KitErrorCode code, const std::string& message);

  KitErrorCode code() const noexcept { return code_; }

 private:
  KitErrorCode code_;
};

}  // namespace lingkit
