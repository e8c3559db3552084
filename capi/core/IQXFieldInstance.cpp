/*
 * Translates field type numbers to names and back through one table, and writes the start tag of a
 * field element. writeOpening leaves the quote of the name attribute open, and writeTypedOpening
 * builds on that.
 */
#include "capi/core/IQXFieldInstance.h"

#include <string_view>

#include "capi/core/DocSetXML.h"

namespace {

// Indexed by type number; "text" is read but never written.
constexpr std::string_view kTypeNames[] = {"text",    "literal",  "float",   "int32",
                                           "mapping", "int32mem", "floatmem"};
// Seven names make the valid types 0 to 6; a name added to the table widens every range check.
constexpr int32_t kTypeCount = static_cast<int32_t>(std::size(kTypeNames));

}  // namespace

int32_t IQXFieldInstance::fieldTypeFromString(const BRSearchUtil::String& name) {
  const std::string_view wanted(name, name.getLength());
  for (int32_t type = 0; type < kTypeCount; ++type) {
    if (kTypeNames[type] == wanted) return type;
  }
  return TEXT;
}

BRSearchUtil::String IQXFieldInstance::fieldTypeName(int32_t type) {
  // Negative types leave here too, so the table is never indexed below zero.
  if (type <= TEXT || type >= kTypeCount) return {};
  BRSearchUtil::String text;
  text.append(kTypeNames[type].data(), static_cast<unsigned>(kTypeNames[type].size()));
  return text;
}

void IQXFieldInstance::writeOpening(BRSearchUtil::StreamInterface& stream) const {
  docsetxml::put(stream, "<field name=\"");
  docsetxml::put(stream, name);
}

void IQXFieldInstance::writeTypedOpening(BRSearchUtil::StreamInterface& stream) const {
  writeOpening(stream);
  if (fieldType != TEXT) {
    docsetxml::put(stream, "\" type=\"");
    const std::string_view typeName =
        fieldType > TEXT && fieldType < kTypeCount ? kTypeNames[fieldType] : std::string_view();
    docsetxml::put(stream, typeName);
  }
  // Closes whichever quote is still open, that of the name or that of the type.
  docsetxml::put(stream, "\">\n");
}
