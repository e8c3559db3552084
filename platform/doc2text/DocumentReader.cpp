/*
 * Names document properties and collects their values, dropping blank ones.
 */
#include "platform/doc2text/DocumentReader.h"

#include <array>
#include <utility>

namespace doc2text {
namespace {

constexpr std::array<const char*, 6> names{"Title",    "Subject", "Author",
                                           "Keywords", "Created", "Modified"};

bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace

// Ids count from 1, so 1 gives "Title"; an id outside 1 to 6 makes at() throw std::out_of_range.
const char* propertyName(PropertyId id) { return names.at(static_cast<size_t>(id) - 1); }

void addProperty(Properties& properties, PropertyId id, std::string value) {
  if (!isBlank(value)) properties.push_back({id, std::move(value)});
}

}  // namespace doc2text
