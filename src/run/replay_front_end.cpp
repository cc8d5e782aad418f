#include "run/replay_front_end.hpp"

#include "machine/program_end.hpp"

namespace wh {

void ReplayFrontEnd::dropTyped() {
  while (!typed_.empty())
    if (typed_.take() == keys::kEsc) throw ProgramEnd{Ending::Closed};
}

void ReplayFrontEnd::pumpEvents(KeyBuffer&) {
  WrappingFrontEnd::pumpEvents(typed_);
  dropTyped();
}

void ReplayFrontEnd::beforePoll(std::int64_t poll, KeyBuffer&) {
  WrappingFrontEnd::beforePoll(poll, typed_);
  dropTyped();
}

// The run types the recording's line, a key at each wait: each waits for the clock's next
// tick, so that the watcher sees it typed.
void ReplayFrontEnd::waitForInput(KeyBuffer&) {
  WrappingFrontEnd::waitForNextTick(WrappingFrontEnd::ticksSinceMidnight(), typed_);
  dropTyped();
}

void ReplayFrontEnd::sleepUntil(double deadline, KeyBuffer&) {
  WrappingFrontEnd::sleepUntil(deadline, typed_);
  dropTyped();
}

void ReplayFrontEnd::waitForNextTick(std::int64_t tick, KeyBuffer&) {
  WrappingFrontEnd::waitForNextTick(tick, typed_);
  dropTyped();
}

}  // namespace wh
