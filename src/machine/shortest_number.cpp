#include "machine/shortest_number.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace wh {
namespace {

// A positive decimal: `digits` (no trailing zeros) times 10^(exponent - digits + 1), so that
// `exponent` is the place of the first digit.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

float readBack(const char* text, float) { return std::strtof(text, nullptr); }
double readBack(const char* text, double) { return std::strtod(text, nullptr); }

// `whole` x 10^power as digits without trailing zeros and the first digit's place.
Decimal decimalOf(std::uint64_t whole, int power) {
  std::string digits = std::to_string(whole);
  Decimal result;
  result.exponent = power + static_cast<int>(digits.size()) - 1;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  result.digits = std::move(digits);
  return result;
}

template <typename Number>
bool readsBack(std::uint64_t whole, int power, Number value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(whole), power);
  return readBack(text, value) == value;
}

// The correctly rounded value at each precision is the closest decimal of that length; when
// it misses the values that read back (beside a power of two, where the lower half of the
// interval is the narrower), its neighbour above or below may still hit.
template <typename Number>
Decimal shortestDecimal(Number value) {
  constexpr int kMostDigits = sizeof(Number) == 4 ? 9 : 17;
  for (int precision = 1; precision <= kMostDigits; ++precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    std::uint64_t whole = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
      if (*p != '.') whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
    const int power = std::atoi(p + 1) - (precision - 1);
    if (readsBack(whole, power, value)) return decimalOf(whole, power);
    const Number below = readBack((std::to_string(whole - 1) + "e" + std::to_string(power)).c_str(), value);
    const Number above = readBack((std::to_string(whole + 1) + "e" + std::to_string(power)).c_str(), value);
    if (below == value) return decimalOf(whole - 1, power);
    if (above == value) return decimalOf(whole + 1, power);
  }
  return decimalOf(0, 0);  // not reached: 9 or 17 digits always read back
}

// A whole number is written plain with all its digits, exactly as it is, rather than the
// shortest digits padded with zeros: the same length either way.
template <typename Number>
void appendPlain(std::string& out, const Decimal& d, Number value) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent >= count - 1) {
    char text[320];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    out += text;
  } else if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out += d.digits;
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
  }
}

void appendScientific(std::string& out, const Decimal& d) {
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  out += tail;
}

std::size_t plainLength(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return static_cast<std::size_t>(2 - d.exponent - 1 + count);
  if (d.exponent >= count - 1) return static_cast<std::size_t>(d.exponent + 1);
  return static_cast<std::size_t>(count + 1);
}

std::size_t scientificLength(const Decimal& d) {
  const std::size_t mantissa = d.digits.size() == 1 ? 1 : d.digits.size() + 1;
  const int magnitude = std::abs(d.exponent);
  return mantissa + 2 + (magnitude >= 100 ? 3 : 2);
}

template <typename Number>
void appendNumberText(std::string& out, Number value) {
  if (std::isnan(value)) {
    out += std::signbit(value) ? "-nan" : "nan";
    return;
  }
  if (std::signbit(value)) out += '-';
  if (std::isinf(value)) {
    out += "inf";
    return;
  }
  if (value == 0) {
    out += '0';
    return;
  }
  const Decimal d = shortestDecimal(std::fabs(value));
  if (plainLength(d) <= scientificLength(d)) {
    appendPlain(out, d, std::fabs(value));
  } else {
    appendScientific(out, d);
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void appendShortest(std::string& out, float value) { appendNumberText(out, value); }
void appendShortest(std::string& out, double value) { appendNumberText(out, value); }

std::string shortestText(double value) {
  std::string text;
  appendShortest(text, value);
  return text;
}

std::optional<double> readDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t first = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j == first) return std::nullopt;
    i = j;
  }
  if (i != text.size()) return std::nullopt;
  // strtod reads the same grammar (and more, which the checks above have ruled out); out of
  // range it gives HUGE_VAL, or 0 or a subnormal.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace wh
