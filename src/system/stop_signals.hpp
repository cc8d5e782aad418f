#pragma once
// The signals that end the program, for every way of playing, from one table.
//
// Stop signals: every catchable signal whose default action ends the process and that no
// program error raises (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPWR, the
// real-time signals, ...). The handler only notes the first; the run's polls and the front
// ends' waits look at the note and end the game as closing the window does, so that every
// output is put in place. The same signal a second time ends the process at once.
//
// Crash signals (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS) end it at once.
//
// Ending at once, the handler first takes the last-resort steps: the run's temporary files
// are removed and what the front end registered (the terminal's restore) is done; then the
// signal takes the action it had before, its default.
//
// A signal ignored when the program started (nohup, a background job) stays ignored; SIGPIPE
// is ignored, so that a closed pipe is a write error to report.
#include <signal.h>

#include <string>

namespace wh {

class StopSignals {
 public:
  StopSignals();   // installs the handlers, and a stack of their own for a stack overflow
  ~StopSignals();  // puts back those found before and forgets the note
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  bool stackInstalled_ = false;
};

// The first stop signal that came, or 0.
int stopSignal();
// Whether one came: what a session asks between two polls (SessionOptions::stopRequested).
inline bool stopRequested() { return stopSignal() != 0; }
// The stop signals, for a wait that one of them must cut short (ppoll's mask).
const sigset_t& stopSignalSet();
// A last-resort step (async-signal-safe) taken before the process ends at once on a signal;
// one for each of a few callers, replaced when the same one registers again. Null removes it.
void setLastResort(int slot, void (*step)());
inline constexpr int kLastResortTerminal = 0;
inline constexpr int kLastResortSlots = 2;

// "SIGTERM", "SIGRTMIN+3".
std::string signalName(int signal);

}  // namespace wh
