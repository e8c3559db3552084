#pragma once

#include <cstdint>
#include <vector>

#include "sealwire/Export.h"

namespace sealwire {

// The caller's receive window for SSL_MS::Recv: bytes land in m_managedBuffer
// from m_index on, at most m_len of them, and m_receivedLen tells how many
// came (or -1 after a channel error). Owned and reused by the caller.
class SEALWIRE_API SSL_Recv_Buffer {
 public:
  SSL_Recv_Buffer(std::vector<std::uint8_t> managedBuffer, int index, int len)
      : m_managedBuffer(std::move(managedBuffer)), m_index(index), m_len(len) {}

  std::vector<std::uint8_t> m_managedBuffer;
  int m_index;
  int m_len;
  int m_receivedLen = 0;
};

}  // namespace sealwire
