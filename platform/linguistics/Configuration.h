#pragma once

#include <string>
#include <string_view>

namespace lingkit {

class Platform;

// A named resource configuration over the platform: "std" or "expanded".
// Both read the same language table here; the name is kept so that callers
// can choose one per task as the kit's interface expects. Any other name is
// KitError resourceUnspecified. Read-only after construction, shareable.
class Configuration {
 public:
  Configuration(const Platform& platform, std::string_view name);

  const Platform& platform() const noexcept { return platform_; }
  const std::string& name() const noexcept { return name_; }

 private:
  const Platform& platform_;
  std::string name_;
};

}  // namespace lingkit
