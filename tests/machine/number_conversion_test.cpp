// The exact conversions against the C library as it is on this machine (glibc, whose printf
// and strtod are exact): the same text for %.*e, %.*f and the whole numbers, the same double
// for every decimal read, over the cases where rounding is most easily wrong and many random ones.
#include "machine/number_conversion.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "machine/number_parse.hpp"

namespace wh {
namespace {

std::string printed(const char* format, int places, double value) {
  std::vector<char> text(1100);
  std::snprintf(text.data(), text.size(), format, places, value);
  return text.data();
}

std::string scientific(double value, int places) {
  std::string out;
  appendScientific(out, value, places);
  return out;
}

std::string fixed(double value, int places) {
  std::string out;
  appendFixed(out, value, places);
  return out;
}

// Counts the mismatches of a sweep, reporting the first few with their inputs.
struct Mismatches {
  int count = 0;
  void add(const std::string& what) {
    if (++count <= 10) ADD_FAILURE() << what;
  }
};

// Where rounding to digits or places goes wrong first: zeros, the subnormals and the extremes
// of doubles and floats, powers of two (whose exact decimals end in a 5, a tie one digit
// shorter) and of ten with their neighbours, halves and exact ties at six places, carries
// into a new digit.
std::vector<double> edgeDoubles() {
  std::vector<double> values = {0.0,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::max(),
                                0.5, 1.5, 2.5, 9.5, 99.5, 999999.5, 0.125, 0.375,
                                1.0 / 128, 3.0 / 128, 0.0000005, 0.0000015, 9.9999995, 0.9999995,
                                16777215.0, 1e23, 5e-324, 86399.99999999999, 43200.123456789};
  for (int e = -1074; e < 1024; e += e < -1000 || e > 1000 ? 1 : 7) {
    const double power = std::ldexp(1.0, e);
    values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)});
  }
  for (int e = -323; e <= 308; ++e) {
    const double power = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)});
  }
  return values;
}

TEST(NumberConversion, DigitsAndPlacesAsPrintf) {
  Mismatches wrong;
  const auto check = [&wrong](double value, int places) {
    for (const double v : {value, -value}) {
      const std::string e = printed("%.*e", places, v), f = printed("%.*f", places, v);
      if (scientific(v, places) != e) wrong.add(e + " (%." + std::to_string(places) + "e) written as " + scientific(v, places));
      if (fixed(v, places) != f) wrong.add(f + " (%." + std::to_string(places) + "f) written as " + fixed(v, places));
    }
  };
  for (const double value : edgeDoubles())
    for (int places = 0; places <= 20; ++places) check(value, places);
  check(std::numeric_limits<double>::denorm_min(), 760);  // every digit of it
  check(std::numeric_limits<double>::max(), 0);

  // Random bit patterns of every magnitude at random precisions, and floats at the seven
  // digits of the game's numbers.
  std::mt19937_64 random(29);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random() & 0x7fefffffffffffffull);
    check(value, static_cast<int>(random() % 18));
  }
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7f7fffffu);
    check(static_cast<double>(value), 6);
  }
  EXPECT_EQ(wrong.count, 0);
  EXPECT_EQ(scientific(INFINITY, 6), "inf");
  EXPECT_EQ(fixed(-INFINITY, 6), "-inf");
  EXPECT_EQ(fixed(NAN, 6), "nan");
  EXPECT_EQ(fixed(-0.0, 6), "-0.000000");
}

TEST(NumberConversion, SignificantDigitsCarryIntoTheExponent) {
  const RoundedDigits d = significantDigits(9.9999996, 7);
  EXPECT_EQ(d.digits, "1000000");
  EXPECT_EQ(d.exponent, 1);
  const RoundedDigits zero = significantDigits(-0.0, 3);
  EXPECT_EQ(zero.digits, "000");
  EXPECT_EQ(zero.exponent, 0);
}

double readByStrtod(const std::string& digits, std::int64_t exponent) {
  return std::strtod((digits + "e" + std::to_string(exponent)).c_str(), nullptr);
}

// Read as strtod reads it, to the bit; a float in range as strtod then a float cast gives it.
void checkRead(Mismatches& wrong, const std::string& digits, std::int64_t exponent) {
  const std::string text = digits + "e" + std::to_string(exponent);
  const double expected = readByStrtod(digits, exponent), read = decimalValue(digits, exponent);
  if (std::bit_cast<std::uint64_t>(read) != std::bit_cast<std::uint64_t>(expected)) {
    char shown[80];
    std::snprintf(shown, sizeof shown, "%.17g, not %.17g", read, expected);
    wrong.add(text.substr(0, 200) + " read as " + shown);
  }
  const float single = static_cast<float>(expected);
  const std::optional<float> line = leadingNumber(text);
  if (std::isinf(single) ? line.has_value() : !line || std::bit_cast<std::uint32_t>(*line) != std::bit_cast<std::uint32_t>(single))
    wrong.add(text.substr(0, 200) + " read by leadingNumber as another float");
}

// The decimal of a half-way point between two doubles, every digit of it.
std::string halfWayAbove(double value, std::int64_t& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (biased ? std::uint64_t{1} << 52 : 0);
  const RoundedDigits half = exactDecimal(2 * mantissa + 1, (biased ? biased - 1075 : -1074) - 1);
  exponent = half.exponent - static_cast<std::int64_t>(half.digits.size()) + 1;
  return half.digits;
}

TEST(NumberConversion, ReadsAsStrtod) {
  Mismatches wrong;
  const std::string many9 = std::string(400, '9'), long5 = "1" + std::string(500, '0') + "5";
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"0", 0}, {"000", 5}, {"0.0", -999}, {"1", 0}, {"1.5", 0}, {".5", 0}, {"5.", 0}, {"0000.000123", 0},
      {"9007199254740993", 0},                       // 2^53 + 1: a tie, to the even 2^53
      {"9007199254740993.0000000000000000001", 0},   // just past it
      {"9007199254740995", 0},                       // a tie up to the even one
      {"17976931348623157", 292}, {"17976931348623158", 292}, {"17976931348623159", 292},
      {"1797693134862315807937289714053034150799", 269},  // just under the largest double's half-way
      {"22250738585072011", -324}, {"22250738585072012", -324}, {"22250738585072014", -324},
      {"24703282292062327", -340}, {"24703282292062328", -340},  // half the smallest subnormal, either side
      {"49406564584124654", -340}, {"1", -324}, {"3", -324}, {"1", -325}, {"1", -400}, {"1", 308}, {"1", 309},
      {"1", 1000000000}, {"1", -1000000000}, {"0", 1000000000}, {"000000000000000000001", 22},
      {"123456789012345678901234567890", -10}, {"123456789012345", 22}, {"123456789012345", -22},
      {"1234567890123456", 23}, {"1234567890123456", -23}, {many9, -400}, {many9, -100}, {long5, -500},
      {"0." + std::string(330, '0') + "1", 10}, {"1" + std::string(900, '0'), -1200}};
  for (const auto& [digits, exponent] : cases) checkRead(wrong, digits, exponent);

  // Half-way points between doubles (ties to even), and one unit of their last digit either
  // side, at every magnitude.
  std::mt19937_64 random(31);
  for (int i = 0; i < 20000; ++i) {
    double value = std::bit_cast<double>(random() & 0x7fefffffffffffffull);
    if (i % 4 == 0) value = std::ldexp(1.0, static_cast<int>(random() % 2098) - 1074);
    std::int64_t exponent = 0;
    std::string half = halfWayAbove(value, exponent);
    checkRead(wrong, half, exponent);
    std::string below = half, above = half + "1";
    --below.back();  // its last digit is never a 0
    checkRead(wrong, below, exponent);
    checkRead(wrong, above, exponent - 1);
  }

  // Random decimals: up to 25 digits (a few far longer), a point anywhere, all magnitudes.
  for (int i = 0; i < 300000; ++i) {
    const int count = i % 50 == 0 ? 30 + static_cast<int>(random() % 800) : 1 + static_cast<int>(random() % 25);
    std::string digits;
    for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + random() % 10);
    if (random() % 3 == 0) digits.insert(digits.begin() + static_cast<std::ptrdiff_t>(random() % (digits.size() + 1)), '.');
    const auto exponent = static_cast<std::int64_t>(random() % 700) - 360 - (count > 25 ? count : 0);
    checkRead(wrong, digits, exponent);
  }
  EXPECT_EQ(wrong.count, 0);
}

TEST(NumberConversion, WholeAndHexAsPrintf) {
  for (const std::int64_t value : {std::int64_t{0}, std::int64_t{5}, std::int64_t{-5}, std::int64_t{12345},
                                   std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    for (const int width : {1, 2, 4, 25}) {
      char text[48];
      std::snprintf(text, sizeof text, "%0*" PRId64, width, value);
      std::string out = "x";
      appendWhole(out, value, width);
      EXPECT_EQ(out, std::string("x") + text) << value << " in " << width;
    }
  }
  for (const std::uint32_t value : {0u, 0x1fu, 0x7fu, 0xabcu, 0xffffffffu}) {
    for (const int width : {2, 4}) {
      char text[16];
      std::snprintf(text, sizeof text, "%0*x", width, value);
      std::string out;
      appendHex(out, value, width);
      EXPECT_EQ(out, text) << value << " in " << width;
    }
  }
}

}  // namespace
}  // namespace wh
