/*
 * Lends the logger the io layer's stderrStream by reference.
 */
#include "searchutil/log/StandardErrorLink.h"

#include "searchutil/io/StdioStream.h"

namespace BRSearchUtil {

StreamInterface& loggerStandardError() { return stderrStream; }

}  // namespace BRSearchUtil
