/*
 * Converts numbers to and from text with the charconv functions, which ignore the C locale.
 */
#include "platform/node/NumberText.h"

#include <charconv>
#include <cstdio>

namespace node {

bool parseNumber(const std::string& text, double& number) {
  if (text.empty()) return false;
  const char* begin = text.data();
  // std::from_chars takes no leading plus sign, so "+5" is read from the 5.
  if (*begin == '+') ++begin;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
  // Stopping before the end of the text is a failure: "12x" is refused, not read as 12.
  return error == std::errc() && end == text.data() + text.size();
}

bool parseInteger(const std::string& text, long& number) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

std::string formatNumber(double number) {
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 6);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace node
