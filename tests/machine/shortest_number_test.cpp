// The numbers of traces, recordings and scripts, written and read with the C library: the
// same text as std::to_chars and the same values as std::from_chars, over many values.
#include "machine/shortest_number.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace wh {
namespace {

template <typename Number>
std::string toChars(Number value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

template <typename Number>
std::string shortest(Number value) {
  std::string text;
  appendShortest(text, value);
  return text;
}

// Floats where the text is most easily wrong, as their bit patterns: the powers of two and of
// ten with their neighbours (where the interval of values that read back is uneven, or the
// text grows a digit or switches between plain and exponent), the subnormals, the extremes,
// whole numbers, NaNs and both zeros.
std::vector<std::uint32_t> edgeFloats() {
  std::vector<std::uint32_t> bits;
  const auto add = [&bits](float value) {
    for (const float v : {value, std::nextafter(value, 0.0f), std::nextafter(value, INFINITY)})
      bits.push_back(std::bit_cast<std::uint32_t>(v));
  };
  for (int e = -149; e < 128; ++e) add(std::ldexp(1.0f, e));
  for (int e = -45; e <= 38; ++e) add(std::strtof(("1e" + std::to_string(e)).c_str(), nullptr));
  for (const float value : {0.1f, 0.3f, 1e-7f, 100000.0f, 1e15f, 1e16f, 16777216.0f, 123456792.0f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min()})
    add(value);
  for (std::uint32_t b = 0; b < 100000; ++b) bits.push_back(b);                  // the smallest subnormals
  for (std::uint32_t b = 0x7fffffu - 10000; b <= 0x800000u + 10000; ++b) bits.push_back(b);  // to the normals
  for (int whole = 0; whole <= 200000; ++whole) add(static_cast<float>(whole));
  for (const std::uint32_t b : {0x7f800000u, 0x7fc00000u, 0x7f800001u, 0x7fffffffu}) bits.push_back(b);
  return bits;
}

// Those, every 997th bit pattern of all 2^32 and a million at random, both signs, written as
// std::to_chars writes them (scripts/check-floats compares every one).
TEST(ShortestNumber, FloatsAsToChars) {
  std::vector<std::uint32_t> bits = edgeFloats();
  for (std::uint64_t b = 0; b < (std::uint64_t{1} << 31); b += 997) bits.push_back(static_cast<std::uint32_t>(b));
  std::mt19937 random(11);
  for (int i = 0; i < 1000000; ++i) bits.push_back(static_cast<std::uint32_t>(random()) & 0x7fffffffu);
  int mismatches = 0;
  std::string text;
  for (const std::uint32_t b : bits) {
    for (const std::uint32_t signed_bits : {b, b | 0x80000000u}) {
      const float value = std::bit_cast<float>(signed_bits);
      text.clear();
      appendShortest(text, value);
      if (text != toChars(value) && ++mismatches <= 10) ADD_FAILURE() << toChars(value) << " written as " << text;
    }
  }
  EXPECT_EQ(mismatches, 0) << " of " << 2 * bits.size();
  EXPECT_EQ(shortest(-0.0f), "-0");
  EXPECT_EQ(shortest(100000.0f), "1e+05");
  EXPECT_EQ(shortest(16777216.0f), "16777216");
  EXPECT_EQ(shortest(123456792.0f), "123456792");
  EXPECT_EQ(shortest(std::numeric_limits<float>::denorm_min()), "1e-45");
  EXPECT_EQ(shortest(std::numeric_limits<float>::max()), "3.4028235e+38");
}

// Random doubles of every magnitude, and clock readings as a replay's first line has them.
TEST(ShortestNumber, DoublesAsToChars) {
  std::mt19937_64 random(7);
  std::vector<double> values = {0.0, 86399.99999999999, 1e22, 1e23, 5e-324, 1.7976931348623157e308};
  for (int i = 0; i < 50000; ++i) {
    const double value = std::bit_cast<double>(random() & 0x7fefffffffffffffull);
    values.push_back(value);
  }
  for (int tick = 0; tick < 1573040; tick += 157) values.push_back(static_cast<double>(static_cast<float>(tick * (65536.0 / 1193180.0))));
  for (int e = -1074; e < 1024; e += 3) values.push_back(std::nextafter(std::ldexp(1.0, e), 0.0));
  int mismatches = 0;
  for (const double value : values) {
    if (shortest(value) != toChars(value) && ++mismatches <= 10)
      ADD_FAILURE() << toChars(value) << " written as " << shortest(value);
  }
  EXPECT_EQ(mismatches, 0) << " of " << values.size();
  EXPECT_EQ(shortest(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(shortest(-std::numeric_limits<double>::infinity()), "-inf");
}

// What std::from_chars reads, readDecimal reads to the same double; what it refuses (or
// reads only in part), readDecimal refuses.
TEST(ShortestNumber, ReadsAsFromChars) {
  const std::vector<std::string> texts = {
      "0", "-0", "12", "12.5", ".5", "5.", "-.25", "1e5", "1E-5", "1e+05", "2.5e-3", "007",
      "43200.123456789", "1e400", "-1e400", "1e-400", "4.9e-324", "123456789012345678901234567890",
      "", "-", ".", "+1", " 1", "1 ", "1e", "1e+", "e5", "1..2", "0x10", "1,5", "--1", "1e5x", "12a",
      "inf", "nan", "infinity"};
  for (const std::string& text : texts) {
    double expected = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool whole = end == text.data() + text.size() && !text.empty();
    const std::optional<double> read = readDecimal(text);
    if (error == std::errc() && whole && std::isfinite(expected)) {
      ASSERT_TRUE(read) << text;
      EXPECT_EQ(*read, expected) << text;
    } else if (error == std::errc::result_out_of_range && whole) {
      ASSERT_TRUE(read) << text;
      EXPECT_TRUE(std::isinf(*read) || std::fabs(*read) < 1e-307) << text << " read as " << *read;
    } else if (text == "inf" || text == "nan" || text == "infinity") {
      EXPECT_FALSE(read) << text << ": only decimals are read";
    } else {
      EXPECT_FALSE(read) << text << " read as " << *read;
    }
  }
}

// Every text written reads back as the value it was written from.
TEST(ShortestNumber, WrittenTextReadsBack) {
  std::mt19937 random(3);
  for (int i = 0; i < 100000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7f7fffffu);
    const std::optional<double> read = readDecimal(shortest(value));
    ASSERT_TRUE(read) << shortest(value);
    EXPECT_EQ(static_cast<float>(*read), value) << shortest(value);
  }
}

}  // namespace
}  // namespace wh
