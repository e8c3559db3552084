#pragma once

#include "platform/security/SecurityInterface.h"

// The process-wide state of the channel library: the loaded provider module,
// its function table and the settings that new channels take. Changed only by
// SSL_MS's static calls, from one thread at a time.
namespace sealwire {

extern void* hLib;
extern platform::security::SECURITY_FUNCTION_TABLE_A* pFuncs;
extern bool g_fValidateServerCertificates;
extern bool g_fUseClientCertificates;
extern bool g_fForceMutualAuthentication;
extern bool g_fRequireServerCertificate;

// The request flags of every handshake call.
inline constexpr std::uint32_t kBaseRequestFlags =
    platform::security::ISC_REQ_SEQUENCE_DETECT | platform::security::ISC_REQ_REPLAY_DETECT |
    platform::security::ISC_REQ_CONFIDENTIALITY | platform::security::ISC_REQ_ALLOCATE_MEMORY |
    platform::security::ISC_REQ_EXTENDED_ERROR | platform::security::ISC_REQ_STREAM;
static_assert(kBaseRequestFlags == 0xC11C);

}  // namespace sealwire
