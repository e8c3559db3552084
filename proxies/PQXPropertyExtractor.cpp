#include "proxies/PQXPropertyExtractor.h"

#include <string>

#include "capi/util/CQXPropertyExtractor.h"
#include "platform/host/DelveException.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {

// The text as it is, UTF-16 unit for unit; no text stays the null string.
basalt::search::String frameworkText(const std::unique_ptr<icu::UnicodeString>& text) {
  if (!text) return nullptr;
  return basalt::search::String(std::u16string(text->getBuffer(), text->length()));
}

}  // namespace

std::vector<basalt::search::DelveFileProperty> PQXPropertyExtractor::GetProperties() {
  if (filePath_.IsEmpty()) {
    throw basalt::exceptions::DelveTokenizerException(
        "No file path provided to property extractor.");
  }
  return PQXGuarded([&] {
    const auto properties = CQXPropertyExtractor::getPropertiesUnicode(ToQXString(filePath_));
    std::vector<basalt::search::DelveFileProperty> records;
    records.reserve(properties->size());
    for (unsigned i = 0; i < properties->size(); ++i) {
      const auto& property = (*properties)[i];
      records.push_back({static_cast<std::int32_t>(property.propId), frameworkText(property.name),
                         frameworkText(property.value)});
    }
    return records;
  });
}

}  // namespace com::brindle::basalt::impl::search
