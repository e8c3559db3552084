// guest-loader: loads the guest module with dlopen, makes its visit, unloads
// it with dlclose, and does it all twice, as a host with plug-ins would. The
// run fails when the client library is still loaded after dlclose.
//
//   guest-loader MODULE HOST PORT EXCHANGE_PORT
#include <dlfcn.h>

#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* CLIENT_LIBRARY = "libbasaltsearchimpl.so.1";

int visitOnce(const char* module, const char* host, int port, int exchangePort) {
  void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::cerr << "guest-loader: " << dlerror() << "\n";
    return 1;
  }
  using Run = int (*)(const char*, int, int);
  auto run = reinterpret_cast<Run>(dlsym(handle, "guest_run"));
  const int result = run != nullptr ? run(host, port, exchangePort) : 1;
  if (dlclose(handle) != 0) {
    std::cerr << "guest-loader: " << dlerror() << "\n";
    return 1;
  }
  // The client library must go with the module, or the next round would
  // not start it afresh.
  void* still = dlopen(CLIENT_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  if (still != nullptr) {
    dlclose(still);
    std::cerr << "guest-loader: " << CLIENT_LIBRARY << " stayed loaded after dlclose\n";
    return 1;
  }
  std::cout << CLIENT_LIBRARY << " was unloaded\n";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: guest-loader MODULE HOST PORT EXCHANGE_PORT\n";
    return 2;
  }
  for (int round = 0; round < 2; ++round)
    if (visitOnce(argv[1], argv[2], std::atoi(argv[3]), std::atoi(argv[4])) != 0) return 1;
  return 0;
}
