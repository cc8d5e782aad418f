#include "machine/shortest_number.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "machine/float_digits.hpp"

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

bool readsBack(std::uint64_t whole, int power, double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(whole), power);
  return std::strtod(text, nullptr) == value;
}

// A double (only the clock of a recording's first line) by trying each precision in turn:
// the correctly rounded value at a precision is the closest decimal of that length; when it
// misses the values that read back (beside a power of two, where the lower half of the
// interval is the narrower), its neighbour above or below may still hit.
Decimal shortestDecimal(double value) {
  for (int precision = 1; precision <= 17; ++precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    std::uint64_t whole = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
      if (*p != '.') whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
    const int power = std::atoi(p + 1) - (precision - 1);
    if (readsBack(whole, power, value)) return decimalOf(whole, power);
    if (readsBack(whole - 1, power, value)) return decimalOf(whole - 1, power);
    if (readsBack(whole + 1, power, value)) return decimalOf(whole + 1, power);
  }
  return decimalOf(1, 0);  // not reached: 17 digits always read back
}

// Writes the digits of `whole`, all of them, ending before `end`; returns where they start.
char* digitsBefore(char* end, std::uint64_t whole) {
  do {
    *--end = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  return end;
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
      std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
      out += text;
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
