#include "frontends/window/stop_signals.hpp"

namespace wh::sdl {
namespace {

// The one flag a signal handler may touch.
volatile std::sig_atomic_t gStopSignalled = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void noteStopSignal(int) { gStopSignalled = 1; }

}  // namespace

StopSignals::StopSignals() {
  struct sigaction action {};
  action.sa_handler = &noteStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in progress returns early, and so does a write to a terminal that
  // has stopped taking output (a message on standard error). SA_RESETHAND: should anything
  // still hold the game up, the same signal again ends it at once.
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::signalled() const { return gStopSignalled != 0; }

}  // namespace wh::sdl
