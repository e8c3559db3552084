// guest: a host program built against the installed package alone.
//
//   guest [--german] [--descriptors] HOST PORT EXCHANGE_PORT
//
// --german runs under the German C locale, where a decimal comma would
// corrupt what the client writes; --descriptors first opens enough files that
// every descriptor the client opens lies above 1024.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "GuestRun.h"

namespace {

constexpr int HELD_DESCRIPTORS = 1100;

bool holdDescriptors(std::vector<int>& held) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur < HELD_DESCRIPTORS + 100) {
    if (limit.rlim_max < HELD_DESCRIPTORS + 100) return false;
    limit.rlim_cur = HELD_DESCRIPTORS + 100;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  }
  for (int i = 0; i < HELD_DESCRIPTORS; ++i) {
    const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    held.push_back(descriptor);
  }
  return held.back() > 1024;
}

}  // namespace

int main(int argc, char** argv) {
  bool german = false, descriptors = false;
  int at = 1;
  for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
    german = german || std::strcmp(argv[at], "--german") == 0;
    descriptors = descriptors || std::strcmp(argv[at], "--descriptors") == 0;
  }
  if (argc - at != 3) {
    std::cerr << "usage: guest [--german] [--descriptors] HOST PORT EXCHANGE_PORT\n";
    return 2;
  }
  if (german && std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    std::cerr << "guest: no German locale\n";
    return 2;
  }
  std::vector<int> held;
  if (descriptors && !holdDescriptors(held)) {
    std::cerr << "guest: cannot hold " << HELD_DESCRIPTORS << " descriptors\n";
    return 2;
  }
  const int result = guest_run(argv[at], std::atoi(argv[at + 1]), std::atoi(argv[at + 2]));
  for (int descriptor : held) close(descriptor);
  return result;
}
