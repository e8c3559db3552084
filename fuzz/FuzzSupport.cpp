/*
 * Loads the linguistic kit for the fuzz targets, aborting the run when it cannot.
 */
#include "fuzz/FuzzSupport.h"

#include "inxight-wrapper/src/inxight_library.h"
#include "platform/linguistics/ResourceLocation.h"

namespace fuzzsupport {

void initLinguisticKit() {
  // The static's initialiser runs on the first call only.
  static const bool loaded = [] {
    inxight_status status;
    if (inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status) != IXS_OK)
      fail("the linguistic kit loads", status.message);
    return true;
  }();
  (void)loaded;
}

}  // namespace fuzzsupport
