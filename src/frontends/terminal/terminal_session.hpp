#pragma once
// The terminal as the game holds it: raw keys (Ctrl-C still signals), the alternate screen,
// no cursor, no line wrap; and given back exactly as it was found.
#include <termios.h>

#include <string>
#include <string_view>

#include "frontends/terminal/open_string.hpp"

namespace wh::terminal {

struct TerminalSize {
  int columns = 80;
  int rows = 24;
  int pixelWidth = 0, pixelHeight = 0;  // the text area in pixels; 0 when the terminal does not say
};

class TerminalSession {
 public:
  // Saves the modes of `in`; throws Fault{5, ...} when `in` or `out` is not a terminal, or
  // when the terminal `term` (the value of TERM, null when unset) names cannot show the picture.
  TerminalSession(int in, int out, const char* term);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Takes the terminal: raw modes, alternate screen. Safe to repeat (after a resume). Run in
  // the background it stops the process until brought to the foreground, as a write to the
  // terminal would. False, and the terminal not taken, once a close signal has come.
  bool enter();
  // Gives it back as found: main screen, cursor, colours, wrap and modes. Safe to repeat.
  void leave();
  bool entered() const { return entered_; }
  // Modes of the picture's own (sixel scrolling, an image to delete): `enter` sent now and on
  // every enter(), `leave` sent first on every way out, a signal's or a crash's too.
  void setPictureModes(std::string enter, const std::string& leave);

  // Writes all of `bytes` after anything kept (send), in one write() unless the terminal
  // takes less at a time, waiting for room as long as it takes. False, with perhaps only part
  // written, once the terminal is gone (hung up), a close signal has cut the wait short, or
  // the terminal is not taken.
  bool write(std::string_view bytes);
  // Writes what the terminal takes of `bytes` now, after anything kept before, and keeps the
  // rest for sendKept(): never waits, so a frozen link holds nothing up. False once the
  // terminal is gone or not taken.
  bool send(std::string_view bytes);
  bool sendKept() { return send({}); }
  // Bytes are kept that the terminal has not taken yet; they are dropped on leave().
  bool backlogged() const { return !kept_.empty(); }
  // Where the terminal is written, to wait on for room.
  int output() const { return writable_; }
  TerminalSize size() const;
  int input() const { return in_; }

 private:
  bool waitForForeground() const;
  bool waitForRoom() const;
  // Writes what the terminal takes of `bytes` now; how much that was.
  std::size_t writeNow(std::string_view bytes);

  int in_, out_;
  int writable_ = -1;  // `out` opened anew without blocking, or `out` when that failed
  termios saved_{};
  std::string pictureEnter_;
  std::string leave_;  // all that the way out sends: first the string terminator
  std::string kept_;   // sent, but not taken by the terminal yet
  OpenString open_;    // whether what the terminal took ends inside a string
  bool entered_ = false;
  bool broken_ = false;
};

}  // namespace wh::terminal
