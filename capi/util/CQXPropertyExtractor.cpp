#include "capi/util/CQXPropertyExtractor.h"

#include <unicode/utypes.h>

#include <vector>

namespace {

constexpr unsigned CHUNK_BYTES = 4096;

using Property = CQXPropertyExtractor::CQXDocProperty;

void appendUnits(std::unique_ptr<icu::UnicodeString>& text, const UChar* units, int32_t count) {
  if (text)
    text->append(units, count);
  else
    text = std::make_unique<icu::UnicodeString>(units, count);
}

void finish(Property& property, CQXPropertyExtractor::PropertyVector& out) {
  if (property.value) property.value->trim();
  out.add(std::move(property));
  property = Property{};
}

}  // namespace

CQXPropertyExtractor::CQXPropertyExtractor(const BRSearchUtil::String& path)
    : CQXOutsideInTokenSource(path, PROPERTY_MODE) {}

// Consecutive chunks with one id form one property; chunks with id 0 join the
// property that follows them.
std::unique_ptr<CQXPropertyExtractor::PropertyVector> CQXPropertyExtractor::getPropertiesUnicode(
    const BRSearchUtil::String& path) {
  CQXPropertyExtractor extractor(path);
  auto properties = std::make_unique<PropertyVector>();
  std::vector<UChar> buffer(CHUNK_BYTES / sizeof(UChar));
  Property current;
  int propertyId = 0;
  bool isName = false;
  while (unsigned count = extractor.readText(buffer.data(), CHUNK_BYTES, propertyId, isName)) {
    const auto id = static_cast<uint32_t>(propertyId);
    if (current.propId != 0 && current.propId != id) finish(current, *properties);
    current.propId = id;
    appendUnits(isName ? current.name : current.value, buffer.data(),
                static_cast<int32_t>(count / sizeof(UChar)));
  }
  if (current.propId != 0) finish(current, *properties);
  return properties;
}
