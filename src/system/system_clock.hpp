#pragma once
// The real clocks, for the window and terminal front ends.
#include <csignal>
#include <cstdint>

namespace wh {

// Seconds of CLOCK_MONOTONIC.
double monotonicNow();

// PC timer ticks since local midnight: the time of day x 1193180 / 65536, floored, counted
// modulo the 1573040 ticks of a day.
std::int64_t ticksSinceMidnightNow();

// Seconds from now until the tick count next moves on.
double secondsUntilNextTick();

// Sleeps until monotonicNow() reaches `deadline`, never spinning. A signal that interrupts
// the sleep restarts it, unless `stop` is given and has become non-zero; then it returns
// early. Returns true when the deadline was reached; a deadline already passed returns true
// at once, one that is infinite or no number returns false at once.
bool sleepUntilMonotonic(double deadline, const volatile std::sig_atomic_t* stop = nullptr);

}  // namespace wh
