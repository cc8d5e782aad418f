#include "machine/number_conversion.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace wh {
namespace {

// A whole number as limbs of `Base` (below 2^32), the least significant first, on the stack.
// The largest are a double's exact decimal (767 digits: 86 decimal limbs) and, reading, 800
// digits over a power of five beside them shifted by 2^55 (under 2,800 bits: 88 binary limbs).
struct Limbs {
  static constexpr int kMost = 128;
  std::uint32_t limb[kMost];
  int size = 0;
};
constexpr std::uint64_t kBinary = std::uint64_t{1} << 32;
constexpr std::uint64_t kDecimal = 1'000'000'000;  // nine decimal digits a limb

template <std::uint64_t Base>
void multiplyAdd(Limbs& n, std::uint32_t factor, std::uint32_t addend = 0) {
  std::uint64_t carry = addend;
  for (int i = 0; i < n.size; ++i) {
    const std::uint64_t x = std::uint64_t{n.limb[i]} * factor + carry;
    n.limb[i] = static_cast<std::uint32_t>(x % Base);
    carry = x / Base;
  }
  for (; carry != 0; carry /= Base) n.limb[n.size++] = static_cast<std::uint32_t>(carry % Base);
}

// n x 5^count or x 2^count, a few factors at a time (5^13 and 2^30 fit a factor).
template <std::uint64_t Base>
void multiplyByPower(Limbs& n, std::uint32_t five_or_two, int count) {
  const int step = five_or_two == 5 ? 13 : 30;
  for (; count > 0; count -= step) {
    std::uint32_t factor = 1;
    for (int i = 0; i < std::min(count, step); ++i) factor *= five_or_two;
    multiplyAdd<Base>(n, factor);
  }
}

// --- Reading: binary limbs -------------------------------------------------------------

int bitLength(const Limbs& n) { return n.size == 0 ? 0 : 32 * (n.size - 1) + std::bit_width(n.limb[n.size - 1]); }

void trim(Limbs& n) {
  while (n.size > 0 && n.limb[n.size - 1] == 0) --n.size;
}

void shiftLeft(Limbs& n, int bits) {
  if (n.size == 0 || bits == 0) return;
  const int whole = bits / 32, part = bits % 32;
  if (part != 0) {
    std::uint32_t carry = 0;
    for (int i = 0; i < n.size; ++i) {
      const std::uint32_t next = n.limb[i] >> (32 - part);
      n.limb[i] = (n.limb[i] << part) | carry;
      carry = next;
    }
    if (carry != 0) n.limb[n.size++] = carry;
  }
  if (whole == 0) return;
  for (int i = n.size - 1; i >= 0; --i) n.limb[i + whole] = n.limb[i];
  for (int i = 0; i < whole; ++i) n.limb[i] = 0;
  n.size += whole;
}

void shiftRightOne(Limbs& n) {
  for (int i = 0; i < n.size; ++i) n.limb[i] = (n.limb[i] >> 1) | (i + 1 < n.size ? n.limb[i + 1] << 31 : 0);
  trim(n);
}

int compare(const Limbs& a, const Limbs& b) {
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  for (int i = a.size - 1; i >= 0; --i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

void subtract(Limbs& a, const Limbs& b) {  // a >= b
  std::uint64_t borrow = 0;
  for (int i = 0; i < a.size; ++i) {
    const std::uint64_t take = (i < b.size ? b.limb[i] : 0) + borrow;
    borrow = a.limb[i] < take ? 1 : 0;
    a.limb[i] = static_cast<std::uint32_t>(a.limb[i] + (borrow << 32) - take);
  }
  trim(a);
}

constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Past any digit a double or a half-way point between two has (767 at most), a digit counts
// only as "something more": the digits beyond this many are kept as one 1.
constexpr std::size_t kMostDigits = 800;

// --- Writing: decimal -------------------------------------------------------------------

char digitAt(const RoundedDigits& d, int place) {
  const int index = d.exponent - place;
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

// The exact decimal rounded to `keep` digits from its first; none kept (or fewer than none)
// rounds to zero, given as no digits, or up to a 1 one place higher.
RoundedDigits keepDigits(const RoundedDigits& exact, int keep) {
  const int length = static_cast<int>(exact.digits.size());
  if (keep >= length) return exact;
  if (keep < 0) return {};
  const char next = exact.digits[static_cast<std::size_t>(keep)];
  const bool more = length > keep + 1;  // the exact digits end in no zero
  const bool odd = keep > 0 && (exact.digits[static_cast<std::size_t>(keep - 1)] - '0') % 2 == 1;
  const bool up = next > '5' || (next == '5' && (more || odd));
  RoundedDigits kept{exact.digits.substr(0, static_cast<std::size_t>(keep)), exact.exponent};
  if (!up) return kept.digits.empty() ? RoundedDigits{} : kept;
  int i = keep - 1;
  for (; i >= 0 && kept.digits[static_cast<std::size_t>(i)] == '9'; --i) kept.digits[static_cast<std::size_t>(i)] = '0';
  if (i >= 0) {
    ++kept.digits[static_cast<std::size_t>(i)];
  } else {
    kept.digits.insert(kept.digits.begin(), '1');
    ++kept.exponent;
  }
  return kept;
}

void appendSign(std::string& out, double value) {
  if (std::signbit(value)) out += '-';
}

bool appendNotFinite(std::string& out, double value) {
  if (std::isnan(value)) out += "nan";
  else if (std::isinf(value)) out += "inf";
  else return false;
  return true;
}

}  // namespace

RoundedDigits exactDecimal(std::uint64_t mantissa, int exponent) {
  if (mantissa == 0) return {};
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  exponent += zeros;
  Limbs n;
  for (; mantissa != 0; mantissa /= kDecimal) n.limb[n.size++] = static_cast<std::uint32_t>(mantissa % kDecimal);
  if (exponent >= 0) multiplyByPower<kDecimal>(n, 2, exponent);
  else multiplyByPower<kDecimal>(n, 5, -exponent);  // mantissa x 5^-e / 10^-e
  RoundedDigits d;
  d.digits.resize(9 * static_cast<std::size_t>(n.size));
  char* p = d.digits.data() + d.digits.size();
  for (int l = 0; l < n.size; ++l) {
    std::uint32_t limb = n.limb[l];
    for (int i = 0; i < 9; ++i, limb /= 10) *--p = static_cast<char>('0' + limb % 10);
  }
  d.digits.erase(0, d.digits.find_first_not_of('0'));
  d.exponent = static_cast<int>(d.digits.size()) - 1 + std::min(exponent, 0);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

BinaryParts binaryParts(double value) {
  const std::uint64_t bits = doubleBits(value);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

RoundedDigits exactDecimal(double value) {
  const BinaryParts parts = binaryParts(value);
  return exactDecimal(parts.mantissa, parts.exponent);
}

RoundedDigits significantDigits(const RoundedDigits& exact, int count) {
  RoundedDigits out{std::string(static_cast<std::size_t>(count), '0'), 0};
  if (exact.digits.empty()) return out;
  const RoundedDigits kept = keepDigits(exact, count);
  out.exponent = kept.exponent;
  for (int i = 0; i < count; ++i) out.digits[static_cast<std::size_t>(i)] = digitAt(kept, kept.exponent - i);
  return out;
}

RoundedDigits significantDigits(double value, int count) {
  return significantDigits(exactDecimal(std::fabs(value)), count);
}

void appendScientific(std::string& out, double value, int places) {
  appendSign(out, value);
  if (appendNotFinite(out, value)) return;
  const RoundedDigits d = significantDigits(value, places + 1);
  out += d.digits[0];
  if (places > 0) {
    out += '.';
    out.append(d.digits, 1);
  }
  out += d.exponent < 0 ? "e-" : "e+";
  appendWhole(out, std::abs(d.exponent), 2);
}

void appendFixed(std::string& out, double value, int places) {
  appendSign(out, value);
  if (appendNotFinite(out, value)) return;
  const RoundedDigits exact = exactDecimal(std::fabs(value));
  const RoundedDigits d = exact.digits.empty() ? exact : keepDigits(exact, exact.exponent + 1 + places);
  if (d.digits.empty() || d.exponent < 0) out += '0';
  for (int place = d.digits.empty() ? -1 : d.exponent; place >= 0; --place) out += digitAt(d, place);
  if (places > 0) out += '.';
  for (int place = -1; place >= -places; --place) out += d.digits.empty() ? '0' : digitAt(d, place);
}

double decimalValue(std::string_view digits, std::int64_t exponent) noexcept {
  // The digits from the first nonzero to the last, and where the point is among them.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first = digits.find_first_not_of("0."), last = digits.find_last_not_of("0.");
  if (first == std::string_view::npos) return 0.0;
  const auto placeOf = [point](std::size_t i) {  // the power of ten of the digit at i
    return static_cast<std::int64_t>(point) - static_cast<std::int64_t>(i) - (i < point ? 1 : 0);
  };
  exponent += placeOf(last);
  const std::size_t count = last + 1 - first - (first < point && point < last ? 1 : 0);
  const auto digitAfter = [&digits, point](std::size_t& i) {
    if (i == point) ++i;
    return static_cast<std::uint32_t>(digits[i++] - '0');
  };

  // The place of the first digit: from 10^310 up beyond the largest double, below 10^-325
  // under half the smallest subnormal.
  const std::int64_t place = static_cast<std::int64_t>(count) - 1 + exponent;
  if (place > 309) return HUGE_VAL;
  if (place < -325) return 0.0;

  // Few digits and a small power of ten are both exact, and one operation rounds correctly.
  if (count <= 15 && exponent >= -22 && exponent <= 22) {
    std::uint64_t whole = 0;
    for (std::size_t i = first, n = 0; n < count; ++n) whole = whole * 10 + digitAfter(i);
    const double tens = kExactTens[exponent < 0 ? -exponent : exponent];
    return exponent < 0 ? static_cast<double>(whole) / tens : static_cast<double>(whole) * tens;
  }

  // value = n / m x 2^exponent, with n = digits x 5^exponent or m = 5^-exponent.
  Limbs n;
  const std::size_t kept = std::min(count, kMostDigits);
  std::size_t i = first;
  for (std::size_t done = 0; done < kept;) {
    std::uint32_t chunk = 0, scale = 1;
    for (const std::size_t end = std::min(kept, done + 9); done < end; ++done) {
      chunk = chunk * 10 + digitAfter(i);
      scale *= 10;
    }
    multiplyAdd<kBinary>(n, scale, chunk);
  }
  if (kept < count) {
    multiplyAdd<kBinary>(n, 10, 1);
    exponent += static_cast<std::int64_t>(count - kept) - 1;
  }
  const int e = static_cast<int>(exponent);
  Limbs m;
  m.limb[m.size++] = 1;
  if (e >= 0) multiplyByPower<kBinary>(n, 5, e);
  else multiplyByPower<kBinary>(m, 5, -e);

  // q = n x 2^s / m lies in [2^54, 2^56): 53 bits, a rounding bit and more, and the
  // remainder says whether anything is left beyond.
  const int s = 55 - (bitLength(n) - bitLength(m));
  if (s >= 0) shiftLeft(n, s);
  else shiftLeft(m, -s);
  shiftLeft(m, 55);
  std::uint64_t q = 0;
  for (int bit = 55; bit >= 0; --bit) {
    if (compare(n, m) >= 0) {
      subtract(n, m);
      q |= std::uint64_t{1} << bit;
    }
    if (bit > 0) shiftRightOne(m);
  }
  const bool rest = n.size != 0;

  // Drop bits to 53, or more for a subnormal, and round the rest to the nearest, ties to even.
  int drop = std::bit_width(q) - 53;
  int low = e - s + drop;  // the power of two of the mantissa's last bit
  if (low < -1074) {
    drop += -1074 - low;
    low = -1074;
  }
  if (drop > 60) return 0.0;
  std::uint64_t mantissa = q >> drop;
  const std::uint64_t below = q & ((std::uint64_t{1} << drop) - 1), half = std::uint64_t{1} << (drop - 1);
  if (below > half || (below == half && (rest || (mantissa & 1) != 0))) ++mantissa;
  if (mantissa == std::uint64_t{1} << 53) {
    mantissa >>= 1;
    ++low;
  }
  if (low > 1023 - 52) return HUGE_VAL;
  if (mantissa < std::uint64_t{1} << 52) return doubleFromBits(mantissa);  // subnormal
  const auto biased = static_cast<std::uint64_t>(low + 1075);
  return doubleFromBits((biased << 52) | (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

std::uint64_t doubleBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double doubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void appendWhole(std::string& out, std::int64_t value, int width) {
  char text[24];
  char* const end = text + sizeof text;
  char* p = end;
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    out += '-';
    --width;
  }
  out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, width - (end - p))), '0');
  out.append(p, end);
}

void appendHex(std::string& out, std::uint32_t value, int width) {
  char text[8];
  int count = 0;
  do {
    text[count++] = "0123456789abcdef"[value % 16];
    value /= 16;
  } while (value != 0);
  out.append(static_cast<std::size_t>(std::max(0, width - count)), '0');
  while (count > 0) out += text[--count];
}

}  // namespace wh
