#pragma once
// The terminal as the game holds it: raw keys (Ctrl-C still signals), the alternate screen,
// no cursor, no line wrap; and given back exactly as it was found.
#include <termios.h>

#include <string_view>

namespace wh::terminal {

struct TerminalSize {
  int columns = 80;
  int rows = 24;
};

class TerminalSession {
 public:
  // Saves the modes of `in`; throws Fault{5, ...} when `in` or `out` is not a terminal.
  TerminalSession(int in, int out);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Takes the terminal: raw modes, alternate screen. Safe to repeat (after a resume).
  void enter();
  // Gives it back as found: main screen, cursor, colours, wrap and modes. Safe to repeat.
  void leave();
  bool entered() const { return entered_; }

  // Writes all of `bytes`, in one write() unless the terminal takes less at a time.
  // False once the terminal is gone (hung up).
  bool write(std::string_view bytes);
  TerminalSize size() const;
  int input() const { return in_; }

 private:
  int in_, out_;
  termios saved_{};
  bool entered_ = false;
  bool broken_ = false;
};

}  // namespace wh::terminal
