#pragma once
// Just enough JSON to read the game's trace back: numbers are kept as floats, read exactly.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wh::test {

class Json {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool has(std::string_view key) const;

  // Each throws std::runtime_error naming the expected type when the value is something else.
  float number() const;
  const std::string& string() const;
  const std::vector<Json>& array() const;
  const Json& operator[](std::string_view key) const;
  const Json& operator[](std::size_t index) const;
  std::size_t size() const { return array().size(); }

  static Json parse(std::string_view text);

 private:
  friend class JsonParser;
  Type type_ = Type::Null;
  bool boolean_ = false;
  float number_ = 0.0f;
  std::string string_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> fields_;
};

}  // namespace wh::test
