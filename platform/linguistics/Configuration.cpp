/*
 * Checks a configuration's name against a fixed list and keeps a reference to the platform, which
 * must outlive the object.
 */
#include "platform/linguistics/Configuration.h"

#include <algorithm>
#include <array>

#include "platform/linguistics/KitError.h"

namespace lingkit {
namespace {

constexpr std::array<std::string_view, 2> knownConfigurations{"std", "expanded"};

}  // namespace

Configuration::Configuration(const Platform& platform, std::string_view name)
    : platform_(platform), name_(name) {
  // The match is exact and case-sensitive, so "Std" throws.
  if (std::find(knownConfigurations.begin(), knownConfigurations.end(), name) ==
      knownConfigurations.end())
    throw KitError(KitErrorCode::resourceUnspecified, "unknown linguistic configuration: " + name_);
}

}  // namespace lingkit
