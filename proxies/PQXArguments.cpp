/*
 * Holds the single throw behind both narrowing helpers, so their failures read the same.
 */
#include "proxies/PQXArguments.h"

void PQXThrowBadCast() {
  throw com::brindle::bedrock::util::XPIllegalArgumentException(
      "Unable to cast pointer down to TYPE.");
}
