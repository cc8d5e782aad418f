#pragma once
// Exact conversions between binary floating point and decimal text, with integer arithmetic
// alone, so that every build (the page's library among them) writes and reads the same text:
// a double's exact decimal rounded to a count of digits or of places (to nearest, ties to
// even, as printf's %.*e and %.*f), the correctly rounded double of a decimal (as strtod),
// and whole numbers with leading zeros.
#include <cstdint>
#include <string>
#include <string_view>

namespace wh {

// A decimal of `digits` (their first nonzero, unless all are zero) with the first digit at
// the place 10^exponent.
struct RoundedDigits {
  std::string digits;
  int exponent = 0;
};

// A finite double's magnitude as it is stored: mantissa x 2^exponent, with the hidden bit for
// a normal one, and 2^-1074 as a subnormal's unit.
struct BinaryParts {
  std::uint64_t mantissa = 0;
  int exponent = 0;
};
BinaryParts binaryParts(double value);

// The exact decimal of mantissa x 2^exponent and of a double's magnitude: all their digits,
// with no zeros at the end; zero has none.
RoundedDigits exactDecimal(std::uint64_t mantissa, int exponent);
RoundedDigits exactDecimal(double value);

// The first `count` (at least 1) significant digits of a finite value's magnitude, correctly
// rounded: printf("%.*e", count - 1) without the point and the exponent. Zero gives zeros at
// the place 10^0.
RoundedDigits significantDigits(double value, int count);
RoundedDigits significantDigits(const RoundedDigits& exact, int count);

// printf("%.*e", places, value) and printf("%.*f", places, value) for a finite value: a '-'
// for a negative one (-0 too), "e+05"-style exponents of at least two digits.
void appendScientific(std::string& out, double value, int places);
void appendFixed(std::string& out, double value, int places);

// The double closest to digits x 10^exponent (the even one of two as close), as strtod reads
// it: an infinity above the double range, 0 or a subnormal below it. `digits` holds only
// '0'-'9', any number of them, and perhaps one point among them.
double decimalValue(std::string_view digits, std::int64_t exponent) noexcept;

// A double's bits and back (the page's library has no std::bit_cast).
std::uint64_t doubleBits(double value);
double doubleFromBits(std::uint64_t bits);

// printf("%0*lld", width, value) and printf("%0*x", width, value).
void appendWhole(std::string& out, std::int64_t value, int width = 1);
void appendHex(std::string& out, std::uint32_t value, int width);

}  // namespace wh
