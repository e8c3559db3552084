/*
 * Adapts the session's C callback to the kit's stream interface, turning a reported status into an
 * exception.
 */
#include "inxight-wrapper/src/token_source_byte_stream.h"

#include <algorithm>
#include <limits>

size_t token_source_byte_stream::read(char* buffer, size_t size) {
  if (!attached()) return 0;
  const auto asked =
      static_cast<unsigned>(std::min<size_t>(size, std::numeric_limits<unsigned>::max()));
  // Clears any earlier failure, since the callback may leave status untouched on success.
  inxight_set_status(status_, IXS_OK, {});
  const unsigned got = callback_(context_, buffer, asked, &status_);
  if (status_.code != IXS_OK) throw qxapi_exception(status_);
  return std::min<size_t>(got, asked);
}
