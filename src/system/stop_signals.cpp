#include "system/stop_signals.hpp"

#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include "system/temporary_files.hpp"

namespace wh {
namespace {

// Every signal whose default action ends the process (with or without a core), but SIGPIPE
// and those a program error raises; then the real-time signals, SIGRTMIN to SIGRTMAX.
constexpr int kStopSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2,
                                SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT,
                                SIGXCPU, SIGXFSZ};
// What a program error raises: the process cannot go on.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

std::atomic<int> gStop{0};
std::atomic<void (*)()> gLastResort[kLastResortSlots];
struct sigaction gPrevious[_NSIG];
bool gInstalled[_NSIG];
sigset_t gStopSet;
std::vector<char> gStack;
stack_t gOldStack{};

static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

std::vector<int> stopSignals() {
  std::vector<int> all(std::begin(kStopSignals), std::end(kStopSignals));
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) all.push_back(s);
  return all;
}

void lastResort() {
  for (auto& step : gLastResort) {
    if (void (*const run)() = step.exchange(nullptr)) run();
  }
  removeTemporaryFiles();
}

// The signal's earlier action (its default, or a sanitizer's handler) back in place.
void giveBack(int signal) {
  if (gInstalled[signal]) ::sigaction(signal, &gPrevious[signal], nullptr);
  gInstalled[signal] = false;
}

extern "C" void onStopSignal(int signal) {
  int first = 0;
  if (gStop.compare_exchange_strong(first, signal) || first != signal) return;
  // The same signal again: whatever holds the game up, it ends now.
  const int saved = errno;
  lastResort();
  giveBack(signal);
  errno = saved;
  ::raise(signal);  // blocked while this runs: taken as the handler returns
}

extern "C" void onCrashSignal(int signal, siginfo_t* info, void*) {
  const int saved = errno;
  lastResort();
  if (info != nullptr && info->si_code > 0) {
    // A fault: it comes again when the instruction that made it runs again on return, to the
    // earlier action (a sanitizer's report, or the default).
    giveBack(signal);
    errno = saved;
    return;
  }
  // Sent (kill, raise, abort): once more, with the default action.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  gInstalled[signal] = false;
  errno = saved;
  ::raise(signal);  // blocked while this runs: taken as the handler returns
}

void install(int signal, void (*handler)(int), void (*crash)(int, siginfo_t*, void*)) {
  struct sigaction found {};
  if (::sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTTOU);  // a restore from the background must not stop us
  // No SA_RESTART: a wait in progress returns early, and so does a write to a terminal that
  // has stopped taking output.
  action.sa_flags = SA_ONSTACK;
  if (crash != nullptr) {
    action.sa_sigaction = crash;
    action.sa_flags |= SA_SIGINFO;
  } else {
    action.sa_handler = handler;
  }
  if (::sigaction(signal, &action, &gPrevious[signal]) == 0) gInstalled[signal] = true;
}

}  // namespace

StopSignals::StopSignals() {
  gStop = 0;
  sigemptyset(&gStopSet);
  for (int s : stopSignals()) {
    sigaddset(&gStopSet, s);
    install(s, onStopSignal, nullptr);
  }
  for (int s : kCrashSignals) install(s, nullptr, onCrashSignal);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (::sigaction(SIGPIPE, &ignore, &gPrevious[SIGPIPE]) == 0) gInstalled[SIGPIPE] = true;

  // A stack of its own, so that a stack overflow still cleans up; unless one is in place
  // already (a sanitizer's).
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    gStack.resize(std::max<std::size_t>(static_cast<std::size_t>(SIGSTKSZ) * 4, 64 * 1024));
    stack_t stack{};
    stack.ss_sp = gStack.data();
    stack.ss_size = gStack.size();
    stackInstalled_ = ::sigaltstack(&stack, &gOldStack) == 0;
  }
}

StopSignals::~StopSignals() {
  for (int s = 1; s < _NSIG; ++s) giveBack(s);
  if (stackInstalled_) ::sigaltstack(&gOldStack, nullptr);
  gStop = 0;
}

int stopSignal() { return gStop.load(); }

const sigset_t& stopSignalSet() { return gStopSet; }

void setLastResort(int slot, void (*step)()) {
  if (slot >= 0 && slot < kLastResortSlots) gLastResort[slot] = step;
}

std::string signalName(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) {
    if (signal == SIGRTMAX) return "SIGRTMAX";
    if (signal == SIGRTMIN) return "SIGRTMIN";
    return "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
  }
  if (signal == SIGIO) return "SIGIO";  // rather than its other name, SIGPOLL
  const char* name = ::sigabbrev_np(signal);
  return name != nullptr ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

}  // namespace wh
