#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/FrameworkString.h"
#include "proxies/Export.h"

namespace com::brindle::basalt::impl::search::searchinternal {

// The outcome of one host-name lookup and the address chosen from it (the
// first that the resolver gave, IPv4 or IPv6). A plain value; the lookup
// itself may run on any thread.
class BASALTSEARCH_API PQXInetAddress {
 public:
  using String = bedrock::util::FrameworkString;

  // Looks `host` up. A failed lookup -> PQXUnknownHostException carrying the
  // resolver's failure; a name that exists but has no address -> null.
  static std::shared_ptr<PQXInetAddress> getByName(const String& host);
  static std::shared_ptr<PQXInetAddress> getLocalHost();

  // The host name of the lookup (the canonical name when the resolver gave one).
  String getHostName() const;
  // The chosen address as text: a dotted quad for IPv4.
  String getHostAddress() const;

 private:
  struct HostEntry {
    std::string name;
    std::vector<std::string> addresses;
  };
  PQXInetAddress(HostEntry entry, std::string addr)
      : _entry(std::move(entry)), _addr(std::move(addr)) {}

  HostEntry _entry;
  std::string _addr;
};

}  // namespace com::brindle::basalt::impl::search::searchinternal
