/*
 * Reads a JSON text into a tree of Json values by recursive descent and gives type-checked access
 * to it. The parser moves a single cursor forward through the text, and parseValue calls itself
 * for the members of objects and arrays. The first mismatch throws with the cursor's offset, so no
 * partly read tree reaches the caller.
 */
#include "json_reader.hpp"

#include <charconv>

namespace wh::test {

class JsonParser {
 public:
  // Only a view is kept, so the text must outlive the parser.
  explicit JsonParser(std::string_view text) : text_(text) {}

  Json document() {
    Json value = parseValue();
    skipBlanks();
    // One value must fill the text: "1 2" fails here at offset 2.
    if (at_ != text_.size()) fail("end of text");
    return value;
  }

 private:
  [[noreturn]] void fail(const char* expected) const {
    throw std::runtime_error("JSON: expected " + std::string(expected) + " at offset " +
                             std::to_string(at_));
  }
  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                  text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!take(c)) {
      const char text[2] = {c, 0};
      fail(text);
    }
  }
  bool takeWord(std::string_view word) {
    skipBlanks();
    // The cursor never passes the end, so substr cannot throw; near the end it gives a shorter
    // piece, which does not match.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  Json parseValue() {
    Json value;
    skipBlanks();
    if (at_ >= text_.size()) fail("a value");
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      value.type_ = Json::Type::Object;
      // The empty object has to be caught before the loop, which demands a key each time round.
      // For the same reason a comma before the closing brace fails with "expected a string".
      if (take('}')) return value;
      do {
        // parseString tests the character at the cursor without skipping blanks itself.
        skipBlanks();
        std::string key = parseString();
        expect(':');
        value.fields_.emplace_back(std::move(key), parseValue());
      } while (take(','));
      expect('}');
    } else if (c == '[') {
      ++at_;
      value.type_ = Json::Type::Array;
      if (take(']')) return value;
      do value.items_.push_back(parseValue());
      while (take(','));
      expect(']');
    } else if (c == '"') {
      value.type_ = Json::Type::String;
      value.string_ = parseString();
    } else if (takeWord("null")) {
    } else if (takeWord("true")) {
      value.type_ = Json::Type::Bool;
      value.boolean_ = true;
    } else if (takeWord("false")) {
      value.type_ = Json::Type::Bool;
    } else {
      value.type_ = Json::Type::Number;
      const char* begin = text_.data() + at_;
      // from_chars stops at the first character that cannot belong to the number, so "12," moves
      // the cursor by 2 and leaves the comma to the caller. Text that starts no known value also
      // ends up here and is reported as a missing number, as is one out of float range.
      const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value.number_);
      if (error != std::errc()) fail("a number");
      at_ += static_cast<std::size_t>(end - begin);
    }
    return value;
  }

  std::string parseString() {
    if (at_ >= text_.size() || text_[at_] != '"') fail("a string");
    ++at_;
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        if (at_ >= text_.size()) fail("an escape");
        c = text_[at_++];
        if (c == 'u') {
          if (at_ + 4 > text_.size()) fail("four hex digits");
          unsigned code = 0;
          // The digits are read in base 16: 000a gives 10, a line feed.
          std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
          at_ += 4;
          out += static_cast<char>(code);  // the trace escapes control characters only
          continue;
        }
        // A quote, backslash or slash after the backslash matches none of these and is added as it
        // stands.
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
        if (c == 'r') c = '\r';
        if (c == 'b') c = '\b';
      }
      out += c;
    }
    // The loop stops at the closing quote or at the end of the text; in the second case this
    // throws.
    expect('"');
    return out;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

Json Json::parse(std::string_view text) { return JsonParser(text).document(); }

// A value that is not an object has no fields, so this answers false where operator[] would throw.
bool Json::has(std::string_view key) const {
  for (const auto& [name, value] : fields_)
    if (name == key) return true;
  return false;
}

float Json::number() const {
  if (type_ != Type::Number) throw std::runtime_error("JSON: not a number");
  return number_;
}

const std::string& Json::string() const {
  if (type_ != Type::String) throw std::runtime_error("JSON: not a string");
  return string_;
}

const std::vector<Json>& Json::array() const {
  if (type_ != Type::Array) throw std::runtime_error("JSON: not an array");
  return items_;
}

const Json& Json::operator[](std::string_view key) const {
  if (type_ != Type::Object) throw std::runtime_error("JSON: not an object");
  // Fields keep the order of the text, and with a repeated key the first one is found.
  for (const auto& [name, value] : fields_)
    if (name == key) return value;
  throw std::runtime_error("JSON: no field " + std::string(key));
}

const Json& Json::operator[](std::size_t index) const {
  // array() checks the type first, so a non-array is reported as such and not as a bad index.
  const auto& items = array();
  if (index >= items.size()) throw std::runtime_error("JSON: index out of range");
  return items[index];
}

}  // namespace wh::test
