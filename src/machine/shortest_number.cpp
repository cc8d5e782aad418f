#include "machine/shortest_number.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "machine/float_digits.hpp"
#include "machine/number_conversion.hpp"

namespace wh {
namespace {

// A positive decimal: `digits` (`count` of them, no trailing zeros) times
// 10^(exponent - count + 1), so that `exponent` is the place of the first digit.
struct Decimal {
  std::uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
};

// The number of decimal digits of `whole`.
int digitCount(std::uint64_t whole) {
  int count = 1;
  for (std::uint64_t power = 10; count < 20 && whole >= power; power *= 10) ++count;
  return count;
}

// whole x 10^power without its trailing zeros.
Decimal decimalOf(std::uint64_t whole, int power) {
  while (whole % 10 == 0) {  // whole > 0
    whole /= 10;
    ++power;
  }
  const int count = digitCount(whole);
  return {whole, count, power + count - 1};
}

Decimal shortestDecimal(float value) {
  const FloatDigits f = shortestDigits(value);
  return decimalOf(f.digits, f.exponent);
}

// Writes the digits of `whole`, all of them, ending before `end`; returns where they start.
char* digitsBefore(char* end, std::uint64_t whole) {
  do {
    *--end = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  return end;
}

// The order of two decimals above zero, as -1, 0 or 1.
int compareDecimals(const RoundedDigits& a, const RoundedDigits& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  const int order = a.digits.compare(b.digits);  // neither ends in a zero
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Whether whole x 10^power (at most 20 digits) reads back as the double whose rounding
// interval runs between the exact decimals `low` and `high`: inside it, or on an end when the
// double's bits are even (a tie reads as the even one).
bool readsBack(std::uint64_t whole, int power, const RoundedDigits& low, const RoundedDigits& high, bool even) {
  if (whole == 0) return false;
  const Decimal d = decimalOf(whole, power);
  char text[24];
  char* const end = text + sizeof text;
  const RoundedDigits candidate{std::string(digitsBefore(end, d.digits), end), d.exponent};
  const int aboveLow = compareDecimals(candidate, low), belowHigh = compareDecimals(high, candidate);
  return (aboveLow > 0 || (aboveLow == 0 && even)) && (belowHigh > 0 || (belowHigh == 0 && even));
}

// A double (only the clock of a recording's first line) by trying each precision in turn:
// the correctly rounded value at a precision is the closest decimal of that length; when it
// misses the values that read back (beside a power of two, where the lower half of the
// interval is the narrower), its neighbour above or below may still hit.
Decimal shortestDecimal(double value) {
  const auto [mantissa, exponent] = binaryParts(value);
  // At a power of two above the least normal, the gap below is half the gap above.
  const bool narrowBelow = mantissa == std::uint64_t{1} << 52 && exponent > -1074;
  const RoundedDigits exact = exactDecimal(mantissa, exponent);
  const RoundedDigits low = narrowBelow ? exactDecimal(4 * mantissa - 1, exponent - 2)
                                        : exactDecimal(2 * mantissa - 1, exponent - 1);
  const RoundedDigits high = exactDecimal(2 * mantissa + 1, exponent - 1);
  const bool even = mantissa % 2 == 0;
  for (int precision = 1; precision <= 17; ++precision) {
    const RoundedDigits rounded = significantDigits(exact, precision);
    std::uint64_t whole = 0;
    for (const char c : rounded.digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    const int power = rounded.exponent - (precision - 1);
    for (const std::uint64_t candidate : {whole, whole - 1, whole + 1})
      if (readsBack(candidate, power, low, high, even)) return decimalOf(candidate, power);
  }
  return decimalOf(1, 0);  // not reached: 17 digits always read back
}

void appendUpTo(std::string& out, const char* start, const char* end) {
  out.append(start, static_cast<std::size_t>(end - start));
}

std::size_t plainLength(const Decimal& d) {
  if (d.exponent < 0) return static_cast<std::size_t>(1 - d.exponent + d.count);
  if (d.exponent >= d.count - 1) return static_cast<std::size_t>(d.exponent + 1);
  return static_cast<std::size_t>(d.count + 1);
}

std::size_t scientificLength(const Decimal& d) {
  const std::size_t mantissa = d.count == 1 ? 1 : static_cast<std::size_t>(d.count) + 1;
  return mantissa + 2 + (std::abs(d.exponent) >= 100 ? 3 : 2);
}

// A whole number is written plain with all its digits, exactly as it is, rather than the
// shortest digits padded with zeros: the same length either way.
template <typename Number>
void appendPlain(std::string& out, const Decimal& d, Number value) {
  char text[48];
  char* const end = text + sizeof text;
  if (d.exponent >= d.count - 1) {
    if (value < 1e19) {
      appendUpTo(out, digitsBefore(end, static_cast<std::uint64_t>(value)), end);
    } else {
      appendFixed(out, static_cast<double>(value), 0);
    }
    return;
  }
  const char* start = digitsBefore(end, d.digits);
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    appendUpTo(out, start, end);
  } else {
    const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
    out.append(start, whole);
    out += '.';
    appendUpTo(out, start + whole, end);
  }
}

void appendScientific(std::string& out, const Decimal& d) {
  char text[48];
  char* const end = text + sizeof text;
  char* p = end;
  const int magnitude = std::abs(d.exponent);
  p = digitsBefore(p, static_cast<std::uint64_t>(magnitude));
  if (magnitude < 10) *--p = '0';
  *--p = d.exponent < 0 ? '-' : '+';
  *--p = 'e';
  p = digitsBefore(p, d.digits);
  if (d.count > 1) {
    // The point goes after the first digit.
    --p;
    p[0] = p[1];
    p[1] = '.';
  }
  appendUpTo(out, p, end);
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
  const Number magnitude = std::fabs(value);
  const Decimal d = shortestDecimal(magnitude);
  if (plainLength(d) <= scientificLength(d)) {
    appendPlain(out, d, magnitude);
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
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t start = i;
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
  const std::string_view mantissa = text.substr(start, i - start);
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t first = j;
    for (; j < text.size() && isDigit(text[j]); ++j)  // far beyond any double either way
      exponent = std::min<std::int64_t>(exponent * 10 + (text[j] - '0'), 1'000'000'000);
    if (j == first) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
    i = j;
  }
  if (i != text.size()) return std::nullopt;
  // Out of range: an infinity, or 0 or a subnormal.
  const double value = decimalValue(mantissa, exponent);
  return negative ? -value : value;
}

}  // namespace wh
