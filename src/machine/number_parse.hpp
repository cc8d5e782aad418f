#pragma once
// The number at the start of a typed line, as inputNumber reads it.
#include <optional>
#include <string_view>

namespace wh {

// Blanks skipped, an optional sign, digits with an optional decimal point, then an optional
// exponent: E, e, D or d, an optional sign and digits (a letter without digits after it ends
// the number before the letter). Reading stops at the first character that does not fit;
// a line that does not begin with a number gives 0. Empty when the value lies beyond the
// single-precision range.
std::optional<float> leadingNumber(std::string_view line);

}  // namespace wh
