#include "capi/base/QXStringUtil.h"

#include <unicode/ustring.h>

#include <cstring>
#include <string_view>

#include "capi/base/EQXAPIException.h"

namespace {

[[noreturn]] void conversionFailed() {
  throw EQXAPIException("ICU error converting Unicode string to UTF8");
}

// A preflight answers the overflow status by design; anything else is a fault.
void checkPreflight(UErrorCode status) {
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) conversionFailed();
}

}  // namespace

int QXStringUtil::uniToUTF8(const UChar* text, BRSearchUtil::String& out) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8(nullptr, 0, &length, text, -1, &status);
  checkPreflight(status);
  out.setLength(static_cast<unsigned>(length));
  status = U_ZERO_ERROR;
  u_strToUTF8(out, length + 1, &length, text, -1, &status);
  if (U_FAILURE(status)) {
    out.setLength(0);
    out[0] = 0;
    conversionFailed();
  }
  out[static_cast<unsigned>(length)] = 0;
  return length;
}

int QXStringUtil::uniLenOfUTF8(const BRSearchUtil::String& text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, text, static_cast<int32_t>(text.getLength()), &status);
  checkPreflight(status);
  return length;
}

int QXStringUtil::UTF8ToUni(const BRSearchUtil::String& text, UChar* buffer, int capacity) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(buffer, capacity, &length, text, static_cast<int32_t>(text.getLength()), &status);
  if (U_FAILURE(status)) conversionFailed();
  return length;
}

BRSearchUtil::String decodeXMLEntities(const BRSearchUtil::String& text) {
  struct Entity {
    std::string_view name;
    char character;
  };
  static constexpr Entity kEntities[] = {{"amp;", '&'}, {"quot;", '"'}, {"lt;", '<'}};

  const std::string_view all(text, text.getLength());
  BRSearchUtil::String result;
  result.reserve(text.getLength() + 1);
  size_t position = 0;
  while (position < all.size()) {
    const size_t ampersand = all.find('&', position);
    const size_t end = ampersand == std::string_view::npos ? all.size() : ampersand;
    result.append(all.data() + position, static_cast<unsigned>(end - position));
    if (ampersand == std::string_view::npos) break;
    const std::string_view after = all.substr(ampersand + 1, 5);
    position = ampersand + 1;
    char decoded = '&';
    for (const Entity& entity : kEntities) {
      if (after.starts_with(entity.name)) {
        decoded = entity.character;
        position += entity.name.size();
        break;
      }
    }
    result += decoded;
  }
  return result;
}
