/*
 * Returns the directory path that the LINGUISTICS_RESOURCES macro supplies at compile time.
 */
#include "platform/linguistics/ResourceLocation.h"

namespace lingkit {

std::string bundledResourceDirectory() { return LINGUISTICS_RESOURCES; }

}  // namespace lingkit
