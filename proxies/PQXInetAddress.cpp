/*
 * Resolves a host name with getaddrinfo and keeps the resolver's name and all IPv4 and IPv6
 * addresses as text. The first address becomes the chosen one, and the getters only read these
 * stored values.
 */
#include "proxies/PQXInetAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "proxies/PQXUnknownHostException.h"

namespace com::brindle::basalt::impl::search::searchinternal {

namespace {

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// Gives an empty string for another address family or a failed conversion, which the caller takes
// as "skip this entry". The buffer has the IPv6 size, which also fits IPv4.
std::string addressText(const addrinfo& entry) {
  char text[INET6_ADDRSTRLEN] = {};
  const void* raw = nullptr;
  if (entry.ai_family == AF_INET) {
    raw = &reinterpret_cast<const sockaddr_in*>(entry.ai_addr)->sin_addr;
  } else if (entry.ai_family == AF_INET6) {
    raw = &reinterpret_cast<const sockaddr_in6*>(entry.ai_addr)->sin6_addr;
  }
  if (raw == nullptr || inet_ntop(entry.ai_family, raw, text, sizeof text) == nullptr) return {};
  return text;
}

[[noreturn]] void unknownHost(const std::string& host, const char* reason) {
  throw PQXUnknownHostException(std::make_exception_ptr(std::runtime_error(host + ": " + reason)));
}

}  // namespace

std::shared_ptr<PQXInetAddress> PQXInetAddress::getByName(const String& host) {
  const std::string name = host.ToUtf8();
  if (host.IsNull()) unknownHost(name, "no host name");
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Naming one socket type keeps the resolver from listing the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  const int result = getaddrinfo(name.c_str(), nullptr, &hints, &found);
  // Takes the list before the result is examined, so each return or throw below frees it.
  AddrInfoList list(found);
  if (result == EAI_NODATA) return nullptr;
  // For EAI_SYSTEM the real cause is in errno; the other codes are described by gai_strerror.
  if (result == EAI_SYSTEM) unknownHost(name, std::system_category().message(errno).c_str());
  if (result != 0) unknownHost(name, gai_strerror(result));

  HostEntry entry{list->ai_canonname != nullptr ? list->ai_canonname : name, {}};
  for (const addrinfo* each = list.get(); each != nullptr; each = each->ai_next) {
    std::string text = addressText(*each);
    if (!text.empty()) entry.addresses.push_back(std::move(text));
  }
  // Entries of other families alone count as no address, just like EAI_NODATA.
  if (entry.addresses.empty()) return nullptr;
  // Copied in its own statement because the next one moves entry away.
  std::string first = entry.addresses.front();
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<PQXInetAddress>(new PQXInetAddress(std::move(entry), std::move(first)));
}

std::shared_ptr<PQXInetAddress> PQXInetAddress::getLocalHost() { return getByName(u"localhost"); }

PQXInetAddress::String PQXInetAddress::getHostName() const { return String(_entry.name); }

PQXInetAddress::String PQXInetAddress::getHostAddress() const { return String(_addr); }

}  // namespace com::brindle::basalt::impl::search::searchinternal
