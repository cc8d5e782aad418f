#pragma once
// Whether the bytes sent to a terminal so far end inside a control string: a sixel image
// (DCS), a kitty command (APC), an OSC, PM or SOS. Until its string terminator (ESC \) comes,
// a terminal takes everything as part of the string, the way out's restore too. Pure.
#include <string_view>

namespace wh::terminal {

// The string terminator, ST: ends an open string, and does nothing where none is open.
inline constexpr char kStringTerminator[] = "\x1b\\";

class OpenString {
 public:
  // Follows `bytes`, sent after all before.
  void follow(std::string_view bytes);
  bool open() const { return state_ == State::String || state_ == State::StringEscape; }

 private:
  enum class State { Text, Escape, String, StringEscape };
  State state_ = State::Text;
  bool command_ = false;  // the string is an OSC, which BEL ends too
};

}  // namespace wh::terminal
