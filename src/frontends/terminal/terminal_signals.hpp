#pragma once
// Signals while the game holds the terminal.
//
// SIGTSTP, SIGCONT and SIGWINCH only raise flags, which the front end reads between frames,
// and so do the stop signals that end the game (system/stop_signals: SIGINT, SIGTERM, SIGHUP,
// Ctrl-\'s SIGQUIT, ...). A signal that ends the process on the spot (a crash, a stop signal
// sent twice) first puts the terminal back as it was found.
//
// Nothing here waits on a terminal whose output has stalled (a frozen link): the terminal is
// written through a non-blocking descriptor, each wait for room is cut short by a close
// signal, and the restore on the way out waits for room a bounded time only.
#include <signal.h>
#include <termios.h>

#include <vector>

namespace wh::terminal {

struct SignalFlags {
  bool close = false;    // a stop signal: SIGINT, SIGTERM, SIGHUP, ...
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

  // True once a stop signal has come: the game is ending.
  static bool closeRequested();
  // The signals that end the game, for a wait that one of them must cut short.
  static sigset_t closeSignals();

 private:
  sigset_t flagSignals_{};
  std::vector<std::pair<int, struct sigaction>> old_;
  bool installed_ = false;
};

// True when this process's group has the terminal `fd` in the foreground (or `fd` has no
// foreground group to compare with).
bool inForeground(int fd);

// Puts the terminal back: `leave` written to `out` as far as room comes within `waitMs`
// milliseconds, then `modes` set on `in` at once (never waiting for the output to drain) and
// typed-ahead keys dropped. `leave` starts with the string terminator (ESC \), which is left
// out unless `stringOpen`. A stalled terminal that has not taken all of `leave` by then
// (a frozen link) loses what it has not taken of the output before (TCOFLUSH), and gets
// `leave` again from its start, the terminator too, so that the last bytes it ever reads
// end whatever string the dropped output left open and then give the screen back. Skipped
// when another process group has the terminal. Safe in a signal handler.
void restoreTerminal(int in, int out, const termios& modes, const char* leave,
                     unsigned leaveLength, bool stringOpen, int waitMs);

}  // namespace wh::terminal
