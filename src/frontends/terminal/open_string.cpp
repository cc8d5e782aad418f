/*
 * Tracks, byte by byte, whether the output followed so far ends inside an escape string. The state
 * outlasts each call, so a string may be split anywhere.
 */
#include "frontends/terminal/open_string.hpp"

namespace wh::terminal {

void OpenString::follow(std::string_view bytes) {
  constexpr char kEsc = '\x1b';
  for (const char c : bytes) {
    switch (state_) {
      case State::Text:
        if (c == kEsc) state_ = State::Escape;
        break;
      case State::Escape:
        if (c == 'P' || c == '_' || c == ']' || c == '^' || c == 'X') {
          state_ = State::String;
          // Only a string opened by ESC ] also ends on BEL.
          command_ = c == ']';
        } else if (c != kEsc) {
          state_ = State::Text;
        }
        break;
      case State::String:
        if (c == kEsc) state_ = State::StringEscape;
        else if (c == '\a' && command_) state_ = State::Text;
        break;
      case State::StringEscape:
        // A repeated ESC stays here, as the last one may still begin the terminator.
        if (c == '\\') state_ = State::Text;
        else if (c != kEsc) state_ = State::String;
        break;
    }
  }
}

}  // namespace wh::terminal
