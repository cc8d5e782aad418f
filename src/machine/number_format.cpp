/*
 * Rounds a float to seven significant digits and strips trailing zeros before choosing plain or
 * exponent form, so the choice rests on the digits left; zero and non-finite values return before
 * any rounding.
 */
#include "machine/number_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "machine/number_conversion.hpp"

namespace wh {
namespace {

constexpr int kDigits = 7;

}  // namespace

std::string formatNumber(float value) {
  std::string text = std::signbit(value) && value != 0.0f ? "-" : " ";
  if (std::isnan(value)) return text + "NaN ";
  if (std::isinf(value)) return text + "Inf ";
  if (value == 0.0f) return " 0 ";

  // Seven significant digits, correctly rounded.
  const RoundedDigits rounded = significantDigits(static_cast<double>(value), kDigits);
  std::string digits = rounded.digits;
  const int exponent = rounded.exponent;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  // Places needed after the point: 0.5 leaves one digit at exponent -1 and needs 1, but 0.07369805
  // keeps seven at exponent -2, needs 8 and takes the exponent form.
  const int afterPoint = std::max(0, count - 1 - exponent);
  if (exponent < kDigits && afterPoint <= kDigits) {
    if (exponent >= 0) {
      text.append(digits, 0, static_cast<std::size_t>(std::min(count, exponent + 1)));
      // Restores stripped zeros that stand before the point: 1200 is "12" with exponent 3, so two
      // are added.
      text.append(static_cast<std::size_t>(std::max(0, exponent + 1 - count)), '0');
      if (count > exponent + 1) {
        text += '.';
        text.append(digits, static_cast<std::size_t>(exponent + 1));
      }
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    }
  } else {
    text += digits[0];
    if (count > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += exponent < 0 ? "E-" : "E+";
    appendWhole(text, std::abs(exponent), 2);
  }
  return text + " ";
}

}  // namespace wh
