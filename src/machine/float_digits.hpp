#pragma once
// The shortest decimal digits of a float, with integer arithmetic alone, in the way of Ryu:
// the value and the two ends of its rounding interval are scaled by a power of ten held in
// 64 bits, then digits are dropped while the interval still holds a decimal that short.
#include <cstdint>

namespace wh {

struct FloatDigits {
  std::uint32_t digits = 0;  // at most 9 digits; may end in zeros
  int exponent = 0;          // the decimal is digits x 10^exponent
};

// For a finite float above zero: the decimal of fewest digits that reads back as `value`,
// and of those the closest to it (the even one on a tie).
FloatDigits shortestDigits(float value);

}  // namespace wh
