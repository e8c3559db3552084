#include "platform/security/SecurityInterface.h"

// The module's one exported symbol: the entry point that a client looks up by
// name after loading the module.
extern "C" __attribute__((visibility("default"))) platform::security::SECURITY_FUNCTION_TABLE_A*
InitSecurityInterfaceA() {
  return platform::security::securityFunctionTable();
}
