/*
 * Replaces screen, keyboard and sound with counters and a virtual clock. Seconds and ticks are
 * separate: each moves only in its own wait.
 */
#include "run/headless_front_end.hpp"

#include <algorithm>

namespace wh {

void HeadlessFrontEnd::present(const Framebuffer&) { ++presents_; }

void HeadlessFrontEnd::pumpEvents(KeyBuffer&) {}

void HeadlessFrontEnd::waitForInput(KeyBuffer& keys) { keys.push(keys::kEnter); }

double HeadlessFrontEnd::monotonicSeconds() { return now_; }

// A deadline already past leaves the clock alone, so it never runs backwards.
void HeadlessFrontEnd::sleepUntil(double deadline, KeyBuffer&) { now_ = std::max(now_, deadline); }

std::int64_t HeadlessFrontEnd::ticksSinceMidnight() { return tick_; }

void HeadlessFrontEnd::waitForNextTick(std::int64_t tick, KeyBuffer&) {
  // Returns unchanged if the tick has already moved on.
  if (tick_ == tick) tick_ = (tick_ + 1) % kTicksPerDay;
}

void HeadlessFrontEnd::startTone(int frequency, double seconds) { tones_.emplace_back(frequency, seconds); }

// Nothing to give back: no window, no terminal, no sound device.
void HeadlessFrontEnd::finish() {}

}  // namespace wh
