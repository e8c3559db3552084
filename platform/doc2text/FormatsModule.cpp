/*
 * Loads the formats module on the first call and keeps its function table for the later ones.
 */
#include "platform/doc2text/FormatsModule.h"

#include "platform/doc2text/ModuleLoader.h"

namespace doc2text {

const FormatsModuleApi& formatsModule() {
  // A load that throws leaves the static unset, so the next call tries again.
  static const FormatsModuleApi* api = reinterpret_cast<Doc2textFormatsModuleEntry>(
      loadModuleEntry(DOC2TEXT_FORMATS_MODULE_FILE, DOC2TEXT_FORMATS_MODULE_ENTRY))();
  return *api;
}

}  // namespace doc2text
