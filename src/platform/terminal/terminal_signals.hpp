#pragma once
// Signals while the game holds the terminal.
//
// SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT and SIGWINCH only raise flags, which the front
// end reads between frames. A signal that would end the process on the spot (a crash, Ctrl-\,
// an alarm) first puts the terminal back as it was found, then takes its default action.
#include <signal.h>
#include <termios.h>

#include <vector>

namespace wh::terminal {

struct SignalFlags {
  bool close = false;    // SIGINT, SIGTERM, SIGHUP
  bool suspend = false;  // SIGTSTP
  bool resume = false;   // SIGCONT
  bool resize = false;   // SIGWINCH
  bool any() const { return close || suspend || resume || resize; }
};

class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch() { uninstall(); }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Puts back the handlers found at start. Safe to repeat.
  void uninstall();

  // Stops the process as Ctrl-Z does by default (the kernel skips that in an orphaned process
  // group, which nobody could continue), and returns once it is continued.
  void stopProcess();

  // The flags raised since the last take; `close` stays raised once it has been.
  SignalFlags take();
  bool pending() const;
  // The signals that only raise flags: blocked around the test before a sleep, so that one
  // arriving just then wakes the sleep (ppoll) instead of being missed.
  const sigset_t& flagSignals() const { return flagSignals_; }

  // What the crash path restores: `leave` (static text) written to `out`, then `modes`
  // set on `in`. Disarmed while the terminal is given back (suspended or finished).
  static void armRestore(int in, int out, const termios& modes, const char* leave,
                         unsigned leaveLength);
  static void disarmRestore();

 private:
  sigset_t flagSignals_{};
  std::vector<char> altStack_;
  stack_t oldStack_{};
  std::vector<std::pair<int, struct sigaction>> old_;
  bool installed_ = false;
};

}  // namespace wh::terminal
