#include "proxies/PQXArguments.h"

#include <string>

void PQXThrowBadCast(const char* typeName) {
  throw com::brindle::bedrock::util::XPIllegalArgumentException(
      std::string("Unable to cast pointer down to ") + typeName + ".");
}
