#include "frontends/terminal/terminal_signals.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "frontends/terminal/open_string.hpp"
#include "system/output_file.hpp"
#include "system/stop_signals.hpp"

namespace wh::terminal {

namespace {

// Signal-handler state: written by the handlers below, read between frames.
volatile sig_atomic_t suspendFlag = 0;
volatile sig_atomic_t resumeFlag = 0;
volatile sig_atomic_t resizeFlag = 0;

// What the last resort of a signal that ends the process at once needs to give the terminal
// back, set while the game holds it.
volatile sig_atomic_t restoreArmed = 0;
int restoreIn = -1;
int restoreOut = -1;
termios restoreModes{};
const char* restoreText = nullptr;
unsigned restoreLength = 0;
bool exitHookRegistered = false;

// The terminal's own signals; those that end the game are the shared stop signals.
constexpr int kFlagSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// How long a crash waits for room for the restore: a stalled terminal must not hold it up.
constexpr int kCrashRestoreWaitMs = 250;
// How long the restore waits for room once the output the terminal had not taken is dropped:
// only for a terminal that takes nothing at all.
constexpr int kAfterFlushWaitMs = 50;

void restoreNow() {
  if (!restoreArmed) return;
  restoreArmed = 0;
  restoreTerminal(restoreIn, restoreOut, restoreModes, restoreText, restoreLength, true,
                  kCrashRestoreWaitMs);
}

extern "C" void onFlagSignal(int signal) {
  switch (signal) {
    case SIGTSTP: suspendFlag = 1; break;
    case SIGCONT: resumeFlag = 1; break;
    default: resizeFlag = 1; break;
  }
}

extern "C" void restoreAtExit() { restoreNow(); }

}  // namespace

SignalWatch::SignalWatch() {
  flagSignals_ = stopSignalSet();
  for (int s : kFlagSignals) sigaddset(&flagSignals_, s);

  for (int s : kFlagSignals) {
    struct sigaction old{};
    ::sigaction(s, nullptr, &old);
    // A signal we were started ignoring (a background job's SIGTSTP) stays ignored.
    if (old.sa_handler == SIG_IGN && s == SIGTSTP) continue;
    struct sigaction action{};
    action.sa_handler = onFlagSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(s, &action, nullptr);
    old_.emplace_back(s, old);
  }
  setLastResort(kLastResortTerminal, restoreNow);
  installed_ = true;
  if (!exitHookRegistered) {
    exitHookRegistered = true;
    std::atexit(restoreAtExit);
  }
}

void SignalWatch::uninstall() {
  if (!installed_) return;
  installed_ = false;
  setLastResort(kLastResortTerminal, nullptr);
  for (auto& [s, old] : old_) ::sigaction(s, &old, nullptr);
  old_.clear();
  suspendFlag = 0;
  resumeFlag = 0;
  resizeFlag = 0;
}

void SignalWatch::stopProcess() {
  struct sigaction ours{};
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(SIGTSTP, &standard, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigset_t old;
  ::pthread_sigmask(SIG_UNBLOCK, &tstp, &old);
  ::raise(SIGTSTP);  // stops here until SIGCONT
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
}

SignalFlags SignalWatch::take() {
  // Each flag is cleared before its work is done, so a signal that comes meanwhile is
  // seen next time rather than lost.
  auto takeFlag = [](volatile sig_atomic_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
  };
  SignalFlags flags;
  flags.close = stopSignal() != 0;
  flags.suspend = takeFlag(suspendFlag);
  flags.resume = takeFlag(resumeFlag);
  flags.resize = takeFlag(resizeFlag);
  return flags;
}

bool SignalWatch::pending() const {
  return stopSignal() != 0 || suspendFlag || resumeFlag || resizeFlag;
}

void SignalWatch::armRestore(int in, int out, const termios& modes, const char* leave,
                             unsigned leaveLength) {
  restoreArmed = 0;
  restoreIn = in;
  restoreOut = out;
  restoreModes = modes;
  restoreText = leave;
  restoreLength = leaveLength;
  restoreArmed = 1;
}

void SignalWatch::disarmRestore() { restoreArmed = 0; }

bool SignalWatch::closeRequested() { return stopSignal() != 0; }

sigset_t SignalWatch::closeSignals() { return stopSignalSet(); }

bool inForeground(int fd) {
  const pid_t group = ::tcgetpgrp(fd);
  return group < 0 || group == ::getpgrp();
}

void restoreTerminal(int in, int out, const termios& modes, const char* leave,
                     unsigned leaveLength, bool stringOpen, int waitMs) {
  if (!inForeground(in)) return;
  // Blocked SIGTTOU lets the calls below through should the terminal change hands meanwhile.
  sigset_t ttou;
  sigset_t old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::pthread_sigmask(SIG_BLOCK, &ttou, &old);
  if (leave != nullptr && leaveLength > 0) {
    const unsigned skip = !stringOpen && leaveLength >= 2 && leave[0] == kStringTerminator[0] &&
                                  leave[1] == kStringTerminator[1]
                              ? 2
                              : 0;
    // A crash's signal handler comes here too: writeAll is safe there, with nothing to cut it
    // short.
    if (writeAll(out, {leave + skip, leaveLength - skip}, waitMs) != 0) {
      ::tcflush(out, TCOFLUSH);
      writeAll(out, {leave, leaveLength}, kAfterFlushWaitMs);
    }
  }
  ::tcsetattr(in, TCSANOW, &modes);
  ::tcflush(in, TCIFLUSH);  // keys typed for the game are not for the shell
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace wh::terminal
