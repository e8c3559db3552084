#include "sealwire/AccountName.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace sealwire {

std::string processAccountName() {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> text(4096);
  if (getpwuid_r(geteuid(), &entry, text.data(), text.size(), &found) != 0 || found == nullptr) {
    return {};
  }
  return found->pw_name != nullptr ? found->pw_name : "";
}

}  // namespace sealwire
