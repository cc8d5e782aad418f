#include "run/replay_front_end.hpp"

#include <cmath>

#include "machine/program_end.hpp"
#include "machine/services.hpp"

namespace wh {

ReplayFrontEnd::ReplayFrontEnd(FrontEnd& inner, const Script& script)
    : WrappingFrontEnd(inner),
      speedLine_(script.speed + keys::kEnter),
      keysByPoll_(script.keys.begin(), script.keys.end()),
      startTick_(std::llround(script.clock / kTickSeconds) % kTicksPerDay) {}

void ReplayFrontEnd::dropTyped() {
  while (!typed_.empty())
    if (typed_.take() == keys::kEsc) throw ProgramEnd{Ending::Closed};
}

void ReplayFrontEnd::pumpEvents(KeyBuffer&) {
  WrappingFrontEnd::pumpEvents(typed_);
  dropTyped();
}

void ReplayFrontEnd::beforePoll(std::int64_t poll, KeyBuffer& keys) {
  WrappingFrontEnd::beforePoll(poll, typed_);
  dropTyped();
  const auto [first, last] = keysByPoll_.equal_range(poll);
  for (auto it = first; it != last; ++it) keys.push(it->second);
  keysByPoll_.erase(first, last);
}

void ReplayFrontEnd::waitForInput(KeyBuffer& keys) {
  // The recorded line, one character a clock tick, so that the watcher sees it typed; any
  // further line is answered with Enter alone.
  WrappingFrontEnd::waitForNextTick(WrappingFrontEnd::ticksSinceMidnight(), typed_);
  dropTyped();
  keys.push(speedNext_ < speedLine_.size() ? Key(1, speedLine_[speedNext_++]) : keys::kEnter);
}

void ReplayFrontEnd::sleepUntil(double deadline, KeyBuffer&) {
  WrappingFrontEnd::sleepUntil(deadline, typed_);
  dropTyped();
}

std::int64_t ReplayFrontEnd::ticksElapsed() {
  const double now = monotonicSeconds();
  if (!clockStart_) clockStart_ = now;
  return static_cast<std::int64_t>(std::floor((now - *clockStart_) / kTickSeconds));
}

// The recording's clock reading at its first look, then running on at the real pace.
std::int64_t ReplayFrontEnd::ticksSinceMidnight() { return (startTick_ + ticksElapsed()) % kTicksPerDay; }

void ReplayFrontEnd::waitForNextTick(std::int64_t tick, KeyBuffer& keys) {
  const std::int64_t elapsed = ticksElapsed();
  if ((startTick_ + elapsed) % kTicksPerDay != tick) return;
  // A hair past the tick's end, so that the count has surely moved on.
  sleepUntil(*clockStart_ + static_cast<double>(elapsed + 1) * kTickSeconds + 1e-6, keys);
}

}  // namespace wh
