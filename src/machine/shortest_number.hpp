#pragma once
// Numbers written and read as text in the trace, the recordings and the scripts, with integer
// arithmetic alone (machine/number_conversion; never the floating std::to_chars, which the
// browser's library lacks), so that every build writes and reads the same text.
#include <optional>
#include <string>
#include <string_view>

namespace wh {

// The shortest decimal that reads back as exactly `value`, the closest such when several
// are as short, written plain ("0.25", "123") or with an exponent ("1e+22", "1.5e-07"),
// whichever is shorter, plain when they tie: std::to_chars(value) without a format.
// Infinities and NaNs give "inf", "-inf" and "nan".
void appendShortest(std::string& out, float value);
void appendShortest(std::string& out, double value);
std::string shortestText(double value);

// A decimal written as std::from_chars(chars_format::general) reads one, and nothing else:
// an optional '-', digits with at most one point (at least one digit), then perhaps an
// exponent: 'e' or 'E', an optional sign and digits. The whole of `text` must be the number.
// A value beyond the double range reads as an infinity, one below it as 0 or a subnormal.
std::optional<double> readDecimal(std::string_view text);

}  // namespace wh
