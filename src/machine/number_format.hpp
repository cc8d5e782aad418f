#pragma once
// Numbers as printNumber shows them.
#include <string>

namespace wh {

// The classic form: "-" or a blank, the value to 7 significant digits with trailing zeros
// dropped and no zero before the point, whole numbers without a point, then one blank.
// Values of 1E+07 and more, or that would need more than 7 digits after the point, take
// the exponent form: " 1.234568E+07 ", " 7.369805E-02 ".
std::string formatNumber(float value);

}  // namespace wh
