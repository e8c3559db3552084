#include "searchutil/base/NumberText.h"

#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace BRSearchUtil {

namespace {

// The "C" locale, made once and kept for the life of the process, so that
// formatting never follows the host's LC_NUMERIC.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// Switches the calling thread to the C locale for one scope.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool endsMantissa(char c) { return isDigit(c) || c == '.'; }

}  // namespace

String widenExponent(const char* text, unsigned length) {
  String out;
  out.reserve(length + 3);
  unsigned i = 0;
  while (i < length) {
    const char c = text[i];
    out += c;
    ++i;
    const bool exponent = (c == 'e' || c == 'E') && i > 1 && endsMantissa(text[i - 2]) &&
                          i + 1 < length && (text[i] == '+' || text[i] == '-') &&
                          isDigit(text[i + 1]);
    if (!exponent) continue;
    out += text[i++];
    unsigned digits = 0;
    while (i + digits < length && isDigit(text[i + digits])) ++digits;
    for (unsigned pad = digits; pad < 3; ++pad) out += '0';
    out.append(text + i, digits);
    i += digits;
  }
  return out;
}

String formatNumber(double value, const char* format) {
  CLocaleScope scope;
  char small[64];
  const int needed = std::snprintf(small, sizeof small, format, value);
  if (needed < 0) return String();
  if (static_cast<unsigned>(needed) < sizeof small) return widenExponent(small, needed);
  std::vector<char> large(static_cast<size_t>(needed) + 1);
  std::snprintf(large.data(), large.size(), format, value);
  return widenExponent(large.data(), needed);
}

double parseNumber(const char* text, const char** end) {
  char* stop = nullptr;
  const double value = strtod_l(text, &stop, cLocale());
  if (end != nullptr) *end = stop;
  return value;
}

}  // namespace BRSearchUtil
