#include "machine/number_parse.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "machine/number_conversion.hpp"

namespace wh {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<float> leadingNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';

  std::string mantissa;
  std::size_t digitCount = 0;
  bool significant = false, afterPoint = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (isDigit(c)) {
      ++digitCount;
      if (c != '0' && !significant) significant = true;
    } else {
      break;
    }
    mantissa += c;
  }
  if (digitCount == 0) return 0.0f;

  std::int64_t exponent = 0;
  if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) negativeExponent = line[j++] == '-';
    if (j < line.size() && isDigit(line[j])) {
      for (; j < line.size() && isDigit(line[j]); ++j)
        exponent = std::min<std::int64_t>(exponent * 10 + (line[j] - '0'), 1'000'000'000);
      if (negativeExponent) exponent = -exponent;
    }
  }
  if (!significant) return negative ? -0.0f : 0.0f;

  // Read as a double first, then rounded to a float. Too large for a double reads as an
  // infinity, too small as 0 or a subnormal: both lie beyond the single-precision range on
  // their side.
  const double value = decimalValue(mantissa, exponent);
  const float single = static_cast<float>(value);
  if (std::isinf(single)) return std::nullopt;
  return negative ? -single : single;
}

}  // namespace wh
