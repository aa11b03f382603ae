// The general text form of a floating-point number: up to 15 significant
// digits, no trailing zeros, no decimal point on whole numbers, exponent
// only for very large or very small values ("1E20", "1.5E-7").
#pragma once
#include <string>

namespace platform {

std::string FloatToText(double value, const std::string& decimalSeparator = ".");
// Reads a plain decimal ("-12.5", "3", "1e5") with the given separator; false
// when the whole text is not one number.
bool TextToFloat(const std::string& text, const std::string& decimalSeparator, double& out);

}  // namespace platform
