/*
 * Two clocks are read here: CLOCK_REALTIME for the time of day in ticks, and CLOCK_MONOTONIC for
 * sleeps. Setting the system time therefore moves the tick count but not the end of a sleep under
 * way.
 */
#include "system/system_clock.hpp"

#include <cerrno>
#include <cmath>
#include <ctime>

#include "machine/services.hpp"

namespace wh {
namespace {

// Seconds since local midnight, with the fraction.
double secondsOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec * 1e-9;
}

}  // namespace

double monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

std::int64_t ticksSinceMidnightNow() {
  const auto ticks = static_cast<std::int64_t>(std::floor(secondsOfDay() * kTicksPerSecond));
  // A day lasts about 1573040.04 ticks, so just before midnight the floor gives 1573040, which
  // wraps to 0.
  return ticks % kTicksPerDay;
}

double secondsUntilNextTick() {
  const double ticks = secondsOfDay() * kTicksPerSecond;
  const double wait = (std::floor(ticks) + 1.0 - ticks) * kTickSeconds;
  return wait > 0.0 ? wait : 0.0;
}

bool sleepUntilMonotonic(double deadline, const volatile std::sig_atomic_t* stop) {
  if (!std::isfinite(deadline)) return false;
  if (deadline <= monotonicNow()) return true;
  timespec until{};
  const double whole = std::floor(deadline);
  until.tv_sec = static_cast<std::time_t>(whole);
  until.tv_nsec = static_cast<long>((deadline - whole) * 1e9);
  // A fraction just under one can round to a full 1e9 nanoseconds, which clock_nanosleep refuses
  // as invalid.
  if (until.tv_nsec >= 1'000'000'000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1'000'000'000L;
  }
  for (;;) {
    // The time is absolute, so going round again after a signal does not lengthen the sleep.
    const int result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    if (result == 0) return true;
    if (result != EINTR) return false;
    if (stop != nullptr && *stop != 0) return false;
  }
}

}  // namespace wh
