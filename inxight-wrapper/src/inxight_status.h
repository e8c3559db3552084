#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

// The status record of the wrapper's plain-function interface: a code and a
// message. Every wrapper function reports through one instead of throwing.
struct inxight_status {
  int32_t code = 0;
  char message[512] = {};  // always NUL-terminated; longer texts are cut to 511 bytes
};

// The codes of inxight_status. Kit failures map one to one onto 4 to 19; 20
// to 23 carry failures of the document's token source through the kit.
enum inxight_status_code : int32_t {
  IXS_OK = 0,
  IXS_ERROR = 1,
  IXS_BAD_ALLOC = 2,
  IXS_UNINITIALIZED = 3,
  IXS_UNKNOWN_FORMAT = 4,
  IXS_FILE_NOT_FOUND = 5,
  IXS_ASSERTION_FAILURE = 6,
  IXS_RESOURCE_LOAD_FAILURE = 7,
  IXS_RESOURCE_ABSENT = 8,
  IXS_RESOURCE_MANGLED = 9,
  IXS_RESOURCE_WRONG_SYNTAX = 10,
  IXS_RESOURCE_MISMATCH = 11,
  IXS_RESOURCE_UNSPECIFIED = 12,
  IXS_ENCODING_CONVERSION_FAILURE = 13,
  IXS_INCONSISTENT_ENCODING_SETTING = 14,
  IXS_ENCODING_NOT_DECLARED = 15,
  IXS_ENCODING_NOT_SUPPORTED = 16,
  IXS_LANGUAGE_NOT_SUPPORTED = 17,
  IXS_HTML_WRONG_SYNTAX = 18,
  IXS_UNBALANCED_MARKUP = 19,
  IXS_QXAPI_LANGUAGE_ID_EXCEPTION = 20,
  IXS_QXAPI_TEXT_EXTRACTION_EXCEPTION = 21,
  IXS_QXAPI_NON_FATAL_EXCEPTION = 22,
  IXS_QXAPI_EXCEPTION = 23,
};

// The IXS_* name of a code; "IXS_UNKNOWN" for a code outside the list.
const char* inxight_status_name(int32_t code) noexcept;

// Sets code and message (cut to 511 bytes).
void inxight_set_status(inxight_status& status, int32_t code, std::string_view message) noexcept;

// Carries a whole status through the kit: thrown by the byte stream when the
// token source failed, and turned back into the same status at the entry point.
class qxapi_exception : public std::exception {
 public:
  explicit qxapi_exception(const inxight_status& status) noexcept : status_(status) {}
  const char* what() const noexcept override { return status_.message; }
  const inxight_status& status() const noexcept { return status_; }

 private:
  inxight_status status_;
};

namespace inxight_detail {

// Turns whatever the current exception is into a status: kit failures to
// their codes, qxapi_exception to the status it carries, out of memory to
// IXS_BAD_ALLOC, anything else to IXS_ERROR. Call only inside a catch block.
void status_from_current_exception(inxight_status& status) noexcept;

// The entry-point pattern: clears the status, runs body, and reports any
// exception as a code. Answers the status code; nothing leaves it.
template <typename Body>
int32_t guarded(inxight_status& status, Body&& body) noexcept {
  inxight_set_status(status, IXS_OK, {});
  try {
    body();
  } catch (...) {
    status_from_current_exception(status);
  }
  return status.code;
}

}  // namespace inxight_detail
