#include "machine/float_digits.hpp"

#include <array>
#include <cstddef>
#include <cstring>

namespace wh {
namespace {

constexpr int kMantissaBits = 23;
constexpr int kExponentBias = 127;
// The bits the tables keep of 5^-q and of 5^i.
constexpr int kInverseBits = 59;
constexpr int kPowerBits = 61;

// ceil(log2(5^e)), and 1 for e = 0.
constexpr int pow5Bits(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 1217359u) >> 19) + 1; }
// floor(log10(2^e)) and floor(log10(5^e)), for the small e of a float.
constexpr int log10Pow2(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 78913u) >> 18); }
constexpr int log10Pow5(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 732923u) >> 20); }

// A whole number of up to 192 bits, to build the tables when compiling.
struct Wide {
  std::array<std::uint32_t, 6> words{};  // the least significant first

  static constexpr Wide powerOfTwo(int e) {
    Wide w;
    w.words[static_cast<std::size_t>(e / 32)] = 1u << (e % 32);
    return w;
  }
  constexpr void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words) {
      const std::uint64_t t = std::uint64_t{word} * factor + carry;
      word = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
  }
  constexpr void divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = words.size(); i-- > 0;) {
      const std::uint64_t t = (rest << 32) | words[i];
      words[i] = static_cast<std::uint32_t>(t / divisor);
      rest = t % divisor;
    }
  }
  // The low 64 bits of floor(this x 2^shift); a negative shift divides.
  constexpr std::uint64_t scaled(int shift) const {
    std::uint64_t result = 0;
    for (int bit = 0; bit < 64; ++bit) {
      const int from = bit - shift;
      if (from >= 0 && from < 192 && ((words[static_cast<std::size_t>(from / 32)] >> (from % 32)) & 1u))
        result |= std::uint64_t{1} << bit;
    }
    return result;
  }
};

// The largest q and i a float needs, with one to spare for the digit below.
constexpr int kInverseCount = 31;
constexpr int kPowerCount = 48;

// 5^-q as floor(2^(pow5Bits(q) - 1 + kInverseBits) / 5^q) + 1: rounded up, never below.
constexpr std::array<std::uint64_t, kInverseCount> kInverse = [] {
  std::array<std::uint64_t, kInverseCount> table{};
  for (int q = 0; q < kInverseCount; ++q) {
    Wide w = Wide::powerOfTwo(pow5Bits(q) - 1 + kInverseBits);
    for (int i = 0; i < q; ++i) w.divide(5);
    table[static_cast<std::size_t>(q)] = w.scaled(0) + 1;
  }
  return table;
}();

// 5^i's first kPowerBits bits: floor(5^i x 2^(kPowerBits - pow5Bits(i))).
constexpr std::array<std::uint64_t, kPowerCount> kPower = [] {
  std::array<std::uint64_t, kPowerCount> table{};
  Wide w = Wide::powerOfTwo(0);
  for (int i = 0; i < kPowerCount; ++i) {
    table[static_cast<std::size_t>(i)] = w.scaled(kPowerBits - pow5Bits(i));
    w.multiply(5);
  }
  return table;
}();

// floor(m x factor / 2^shift), for a shift from 32 to 95.
std::uint32_t mulShift(std::uint32_t m, std::uint64_t factor, int shift) {
  const std::uint64_t low = std::uint64_t{m} * static_cast<std::uint32_t>(factor);
  const std::uint64_t high = std::uint64_t{m} * (factor >> 32);
  return static_cast<std::uint32_t>(((low >> 32) + high) >> (shift - 32));
}

// m x 2^e2 / 10^q for e2 >= 0 (with the power q), and m x 5^i / 2^q for e2 < 0.
std::uint32_t timesInverse(std::uint32_t m, int q, int e2) {
  return mulShift(m, kInverse[static_cast<std::size_t>(q)], -e2 + q + kInverseBits + pow5Bits(q) - 1);
}
std::uint32_t timesPower(std::uint32_t m, int i, int q) {
  return mulShift(m, kPower[static_cast<std::size_t>(i)], q - (pow5Bits(i) - kPowerBits));
}

bool multipleOfPowerOf5(std::uint32_t value, int p) {
  int count = 0;
  while (value % 5 == 0) {  // value > 0
    value /= 5;
    ++count;
  }
  return count >= p;
}

bool multipleOfPowerOf2(std::uint32_t value, int p) { return (value & ((1u << p) - 1)) == 0; }

}  // namespace

FloatDigits shortestDigits(float value) {
  std::uint32_t bits;  // the page's library has no std::bit_cast
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint32_t fraction = bits & ((1u << kMantissaBits) - 1);
  const int biased = static_cast<int>(bits >> kMantissaBits) & 0xff;

  // The value is m2 x 2^e2 with two bits more below, for the ends of its interval.
  const int e2 = (biased == 0 ? 1 : biased) - kExponentBias - kMantissaBits - 2;
  const std::uint32_t m2 = biased == 0 ? fraction : (1u << kMantissaBits) | fraction;
  // Reading rounds a tie to even: an even value owns the ends of its interval.
  const bool acceptBounds = (m2 & 1) == 0;

  // The interval [mm, mp] x 2^e2 about mv x 2^e2 reaches half way to each neighbour; the one
  // below is nearer at a power of two (other than the smallest normal).
  const std::uint32_t mv = 4 * m2;
  const std::uint32_t mp = mv + 2;
  const std::uint32_t mmShift = fraction != 0 || biased <= 1 ? 1 : 0;
  const std::uint32_t mm = mv - 1 - mmShift;

  // vr, vp and vm: the three scaled by 10^-e10 and cut to whole numbers. Whether the parts
  // cut from vr and vm were all zeros is known for the smaller powers, where it can happen.
  std::uint32_t vr, vp, vm;
  int e10;
  bool vmIsTrailingZeros = false;
  bool vrIsTrailingZeros = false;
  std::uint32_t lastRemovedDigit = 0;
  if (e2 >= 0) {
    const int q = log10Pow2(e2);
    e10 = q;
    vr = timesInverse(mv, q, e2);
    vp = timesInverse(mp, q, e2);
    vm = timesInverse(mm, q, e2);
    // When no digit will be dropped below, the rounding still needs the one cut here.
    if (q != 0 && (vp - 1) / 10 <= vm / 10) lastRemovedDigit = timesInverse(mv, q - 1, e2) % 10;
    if (q <= 9) {
      // 5^10 is beyond 24 bits; of mp, mv and mm at most one is a multiple of 5.
      if (mv % 5 == 0) {
        vrIsTrailingZeros = multipleOfPowerOf5(mv, q);
      } else if (acceptBounds) {
        vmIsTrailingZeros = multipleOfPowerOf5(mm, q);
      } else {
        vp -= multipleOfPowerOf5(mp, q) ? 1 : 0;
      }
    }
  } else {
    const int q = log10Pow5(-e2);
    e10 = q + e2;
    const int i = -e2 - q;
    vr = timesPower(mv, i, q);
    vp = timesPower(mp, i, q);
    vm = timesPower(mm, i, q);
    if (q != 0 && (vp - 1) / 10 <= vm / 10) lastRemovedDigit = timesPower(mv, i + 1, q - 1) % 10;
    if (q <= 1) {
      // mv = 4 m2 ends in two zero bits, mp in one; mm in one exactly when mmShift is 1.
      vrIsTrailingZeros = true;
      if (acceptBounds) {
        vmIsTrailingZeros = mmShift == 1;
      } else {
        --vp;
      }
    } else if (q < 31) {
      vrIsTrailingZeros = multipleOfPowerOf2(mv, q - 1);
    }
  }

  // Drop digits while the interval still holds a shorter decimal; round vr by what it lost.
  int removed = 0;
  const auto dropDigit = [&] {
    lastRemovedDigit = vr % 10;
    vr /= 10;
    vp /= 10;
    vm /= 10;
    ++removed;
  };
  std::uint32_t output;
  if (vmIsTrailingZeros || vrIsTrailingZeros) {
    // The rare case where an end or the value itself is exactly a short decimal.
    while (vp / 10 > vm / 10) {
      vmIsTrailingZeros &= vm % 10 == 0;
      vrIsTrailingZeros &= lastRemovedDigit == 0;
      dropDigit();
    }
    while (vmIsTrailingZeros && vm % 10 == 0) {
      vrIsTrailingZeros &= lastRemovedDigit == 0;
      dropDigit();
    }
    // Exactly half way (...5 then zeros): round to even.
    if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0) lastRemovedDigit = 4;
    const bool outside = vr == vm && (!acceptBounds || !vmIsTrailingZeros);
    output = vr + (outside || lastRemovedDigit >= 5 ? 1 : 0);
  } else {
    while (vp / 10 > vm / 10) dropDigit();
    output = vr + (vr == vm || lastRemovedDigit >= 5 ? 1 : 0);
  }
  return {output, e10 + removed};
}

}  // namespace wh
