#pragma once

#include <string>

namespace node {

// Reads a decimal number ("7", "-5", "1.5", "5.0000000E-001") whatever the
// C locale; false when the whole text is not one number.
bool parseNumber(const std::string& text, double& number);
bool parseInteger(const std::string& text, long& number);

// Writes a number as "%G" would, independent of the C locale.
std::string formatNumber(double number);

}  // namespace node
