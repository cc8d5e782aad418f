#include "frontends/headless/headless_front_end.hpp"

#include <algorithm>
#include <cmath>

namespace wh {

HeadlessFrontEnd::HeadlessFrontEnd(const Script& script)
    : typed_(script.speed + keys::kEnter),
      keysByPoll_(script.keys.begin(), script.keys.end()),
      tick_(std::llround(script.clock / kTickSeconds) % kTicksPerDay) {}

void HeadlessFrontEnd::present(const Framebuffer&) { ++presents_; }

void HeadlessFrontEnd::pumpEvents(KeyBuffer&) {}

void HeadlessFrontEnd::beforePoll(std::int64_t poll, KeyBuffer& keys) {
  const auto [first, last] = keysByPoll_.equal_range(poll);
  for (auto it = first; it != last; ++it) keys.push(it->second);
  keysByPoll_.erase(first, last);
}

void HeadlessFrontEnd::waitForInput(KeyBuffer& keys) {
  // One key a call, as a typist would, so that the short key buffer never overflows.
  // Once the script's line is typed, any further line is answered with Enter alone.
  if (typedNext_ < typed_.size()) {
    keys.push(Key(1, typed_[typedNext_++]));
  } else {
    keys.push(keys::kEnter);
  }
}

double HeadlessFrontEnd::monotonicSeconds() { return now_; }

// A deadline already past leaves the clock alone, so time never runs backward.
void HeadlessFrontEnd::sleepUntil(double deadline, KeyBuffer&) { now_ = std::max(now_, deadline); }

std::int64_t HeadlessFrontEnd::ticksSinceMidnight() { return tick_; }

void HeadlessFrontEnd::waitForNextTick(std::int64_t tick, KeyBuffer&) {
  // Moves on only from the tick the caller saw, wrapping to 0 at midnight.
  if (tick_ == tick) tick_ = (tick_ + 1) % kTicksPerDay;
}

void HeadlessFrontEnd::startTone(int frequency, double seconds) { tones_.emplace_back(frequency, seconds); }

// Nothing to give back: no window, no terminal, no sound device.
void HeadlessFrontEnd::finish() {}

}  // namespace wh
