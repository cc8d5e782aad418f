// The numbers of traces, recordings and scripts, written and read with the C library: the
// same text as std::to_chars and the same values as std::from_chars, over many values.
#include "machine/shortest_number.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// Every 16411th float bit pattern, both signs, with the powers of two and their neighbours:
// the places where the interval of values that read back is uneven.
TEST(ShortestNumber, FloatsAsToChars) {
  std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.1f, 100000.0f, 123456792.0f, 1e-7f, 3.4028235e38f,
                               std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min()};
  for (std::uint64_t bits = 0; bits < 0x7f800000u; bits += 16411) values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
  for (int e = -149; e < 128; ++e) {
    const float power = std::ldexp(1.0f, e);
    values.insert(values.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, INFINITY)});
  }
  int mismatches = 0;
  for (const float v : values) {
    for (const float value : {v, -v}) {
      if (shortest(value) != toChars(value) && ++mismatches <= 10)
        ADD_FAILURE() << toChars(value) << " written as " << shortest(value);
    }
  }
  EXPECT_EQ(mismatches, 0) << " of " << 2 * values.size();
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
