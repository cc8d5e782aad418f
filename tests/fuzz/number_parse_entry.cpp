/*
 * Checks leadingNumber against a second reading of the same bytes: reference cuts out the numeric
 * prefix, has strtod convert it, and gives no value on overflow. Both must agree on whether there
 * is a number and on its exact bits.
 */
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "entries.hpp"
#include "machine/number_parse.hpp"

namespace wh::fuzz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The same grammar read another way: the longest prefix that fits, handed to strtod, and
// the double rounded to single precision, as the game reads it.
std::optional<float> reference(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < line.size(); ++i) {
    if (isDigit(line[i])) {
      ++digits;
    } else if (line[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A lone sign or point counts as plus zero, and an exponent after it is not looked at.
  if (digits == 0) return 0.0f;
  std::string text(line.substr(start, i - start));
  // strchr also finds the string's closing null, so a null byte in the input has to be ruled out.
  if (i < line.size() && std::strchr("EeDd", line[i]) != nullptr && line[i] != '\0') {
    std::size_t j = i + 1;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    if (j < line.size() && isDigit(line[j])) {
      while (j < line.size() && isDigit(line[j])) ++j;
      // strtod does not take D as an exponent letter: "1D5" is handed over as "1e5", while "1E+"
      // stays "1".
      text += 'e';
      text += line.substr(i + 1, j - i - 1);
    }
  }
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  FUZZ_CHECK(end == text.c_str() + text.size());
  // ERANGE can also mean underflow, which keeps its tiny or zero value.
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  const float single = static_cast<float>(value);
  // 1e39 fits a double but not a float.
  if (std::isinf(single)) return std::nullopt;
  return single;
}

}  // namespace

void numberParse(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto value = leadingNumber(line);
  const auto expected = reference(line);
  FUZZ_CHECK(value.has_value() == expected.has_value());
  // Comparing bytes tells -0 from 0, which == would not.
  if (value) FUZZ_CHECK(std::memcmp(&*value, &*expected, sizeof(float)) == 0);
}

}  // namespace wh::fuzz
