#pragma once

#include <cstdint>

#include "platform/security/SecurityInterface.h"

namespace sealwire {

inline constexpr std::uint32_t kIoBufferSize = 40000;
inline constexpr std::uint32_t kHeaderSpace = 256;
inline constexpr std::uint32_t kTrailerSpace = 512;

// A channel's native state, zeroed when the channel is made.
struct SSL_DATA {
  platform::security::SCHANNEL_CRED schannelCred{};
  const platform::security::CERT_CONTEXT* clientCertificate = nullptr;  // schannelCred.paCred
  platform::security::CredHandle hCreds{};
  platform::security::CtxtHandle hContext{};  // both words 0 while there is none
  platform::security::TimeStamp tsExpiry = 0;
  platform::security::SecPkgContext_StreamSizes streamSizes{};
  std::uint8_t header[kHeaderSpace]{};
  std::uint8_t trailer[kTrailerSpace]{};
  std::uint8_t ioBuffer[kIoBufferSize]{};  // the first m_cbIoBuf bytes are received, not decrypted
};

// Decrypted bytes that did not fit the caller's window, handed out first by
// the next receive.
struct SSL_BUF {
  std::uint32_t length = 0;
  std::uint8_t data[kIoBufferSize];
};

}  // namespace sealwire
