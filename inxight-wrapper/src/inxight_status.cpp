/*
 * Turns failures into an inxight_status, a code with bounded text, and codes into printable names.
 * An exception caught at an entry point is rethrown and sorted by type; a kit error goes through a
 * lookup table first, while a failure of the document's source arrives with its status ready made.
 * Both tables are read by position, so their order must follow the enums they serve.
 */
#include "inxight-wrapper/src/inxight_status.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "platform/linguistics/KitError.h"

namespace {

constexpr std::array<const char*, 24> kNames = {
    "IXS_OK",
    "IXS_ERROR",
    "IXS_BAD_ALLOC",
    "IXS_UNINITIALIZED",
    "IXS_UNKNOWN_FORMAT",
    "IXS_FILE_NOT_FOUND",
    "IXS_ASSERTION_FAILURE",
    "IXS_RESOURCE_LOAD_FAILURE",
    "IXS_RESOURCE_ABSENT",
    "IXS_RESOURCE_MANGLED",
    "IXS_RESOURCE_WRONG_SYNTAX",
    "IXS_RESOURCE_MISMATCH",
    "IXS_RESOURCE_UNSPECIFIED",
    "IXS_ENCODING_CONVERSION_FAILURE",
    "IXS_INCONSISTENT_ENCODING_SETTING",
    "IXS_ENCODING_NOT_DECLARED",
    "IXS_ENCODING_NOT_SUPPORTED",
    "IXS_LANGUAGE_NOT_SUPPORTED",
    "IXS_HTML_WRONG_SYNTAX",
    "IXS_UNBALANCED_MARKUP",
    "IXS_QXAPI_LANGUAGE_ID_EXCEPTION",
    "IXS_QXAPI_TEXT_EXTRACTION_EXCEPTION",
    "IXS_QXAPI_NON_FATAL_EXCEPTION",
    "IXS_QXAPI_EXCEPTION",
};

using lingkit::KitErrorCode;

// Indexed by the kit's error code.
constexpr std::array<int32_t, 17> kKitCodes = {
    IXS_ERROR,                          // generic
    IXS_UNKNOWN_FORMAT,                 // unknownFormat
    IXS_FILE_NOT_FOUND,                 // fileNotFound
    IXS_ASSERTION_FAILURE,              // assertionFailure
    IXS_RESOURCE_LOAD_FAILURE,          // resourceLoadFailure
    IXS_RESOURCE_ABSENT,                // resourceAbsent
    IXS_RESOURCE_MANGLED,               // resourceMangled
    IXS_RESOURCE_WRONG_SYNTAX,          // resourceWrongSyntax
    IXS_RESOURCE_MISMATCH,              // resourceMismatch
    IXS_RESOURCE_UNSPECIFIED,           // resourceUnspecified
    IXS_ENCODING_CONVERSION_FAILURE,    // encodingConversionFailure
    IXS_INCONSISTENT_ENCODING_SETTING,  // inconsistentEncodingSetting
    IXS_ENCODING_NOT_DECLARED,          // encodingNotDeclared
    IXS_ENCODING_NOT_SUPPORTED,         // encodingNotSupported
    IXS_LANGUAGE_NOT_SUPPORTED,         // languageNotSupported
    IXS_HTML_WRONG_SYNTAX,              // htmlWrongSyntax
    IXS_UNBALANCED_MARKUP,              // unbalancedMarkup
};
// Ties the table's length to the last kit code: unbalancedMarkup must be 16 for 17 rows. It
// doesn't check the order of the rows.
static_assert(static_cast<size_t>(KitErrorCode::unbalancedMarkup) + 1 == kKitCodes.size());

// A kit code past the table falls back to the generic error instead of reading out of bounds; 16,
// the last one, gives 19.
int32_t codeOf(KitErrorCode code) {
  const auto index = static_cast<size_t>(code);
  return index < kKitCodes.size() ? kKitCodes[index] : IXS_ERROR;
}

}  // namespace

const char* inxight_status_name(int32_t code) noexcept {
  if (code < 0 || static_cast<size_t>(code) >= kNames.size()) return "IXS_UNKNOWN";
  return kNames[static_cast<size_t>(code)];
}

// A 600-byte message keeps its first 511 bytes, with the NUL at index 511. The cut counts bytes,
// so it can split a multi-byte character.
void inxight_set_status(inxight_status& status, int32_t code, std::string_view message) noexcept {
  status.code = code;
  const size_t length = std::min(message.size(), sizeof status.message - 1);
  // An empty view may hold a null pointer, which memcpy must not get even for zero bytes;
  // guarded() clears the status with just such a view.
  if (length > 0) std::memcpy(status.message, message.data(), length);
  status.message[length] = 0;
}

namespace inxight_detail {

void status_from_current_exception(inxight_status& status) noexcept {
  try {
    // Rethrows the exception being handled so that the handlers below can sort it by type; with
    // none active, this would end the process.
    throw;
  } catch (const lingkit::KitError& failure) {
    inxight_set_status(status, codeOf(failure.code()), failure.what());
  } catch (const qxapi_exception& failure) {
    // Copied whole, so the callback's own code and message survive. This handler must stay ahead
    // of the std::exception one, which would match too and flatten the code to IXS_ERROR.
    status = failure.status();
  } catch (const std::bad_alloc&) {
    inxight_set_status(status, IXS_BAD_ALLOC, "out of memory");
  } catch (const std::exception& failure) {
    inxight_set_status(status, IXS_ERROR, failure.what());
  } catch (...) {
    inxight_set_status(status, IXS_ERROR, "unknown exception");
  }
}

}  // namespace inxight_detail
