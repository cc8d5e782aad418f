/*
 * Lets snprintf round the value to a scientific form, then rebuilds that as plain or exponent text
 * from the bare digits and the power of ten.
 */
#include "machine/number_format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace wh {
namespace {

constexpr int kDigits = 7;

}  // namespace

std::string formatNumber(float value) {
  std::string text = std::signbit(value) && value != 0.0f ? "-" : " ";
  if (std::isnan(value)) return text + "NaN ";
  if (std::isinf(value)) return text + "Inf ";
  if (value == 0.0f) return " 0 ";

  // Seven significant digits, correctly rounded: "d.dddddde+XX".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", kDigits - 1, std::fabs(static_cast<double>(value)));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  // Digits the plain form needs after the point: 0.07369805 has count 7 and exponent -2, so 7 - 1
  // + 2 = 8, one too many.
  const int afterPoint = std::max(0, count - 1 - exponent);
  if (exponent < kDigits && afterPoint <= kDigits) {
    if (exponent >= 0) {
      text.append(digits, 0, static_cast<std::size_t>(std::min(count, exponent + 1)));
      // Puts back zeros stripped above: 1200 is down to "12" with exponent 3, so two return.
      text.append(static_cast<std::size_t>(std::max(0, exponent + 1 - count)), '0');
      if (count > exponent + 1) {
        text += '.';
        text.append(digits, static_cast<std::size_t>(exponent + 1));
      }
    } else {
      text += '.';
      // 0.05 has exponent -2, so one zero goes before the 5: ".05".
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    }
  } else {
    text += digits[0];
    if (count > 1) {
      text += '.';
      text.append(digits, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text += tail;
  }
  return text + " ";
}

}  // namespace wh
