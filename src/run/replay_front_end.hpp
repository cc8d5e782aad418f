#pragma once
// A recorded game shown on a front end with a keyboard, Esc its only control: the front end
// around it shows the pictures and keeps the pace, while the run feeds the recording
// (Run::feed) exactly as the headless replay takes it, so the frames are the same. Keys typed meanwhile never
// reach the game: Esc quits, everything else is dropped.
#include <cstdint>

#include "run/wrapping_front_end.hpp"

namespace wh {

class ReplayFrontEnd final : public WrappingFrontEnd {
 public:
  using WrappingFrontEnd::WrappingFrontEnd;

  void pumpEvents(KeyBuffer& keys) override;
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override;
  void waitForInput(KeyBuffer& keys) override;
  void sleepUntil(double deadline, KeyBuffer& keys) override;
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override;

 private:
  // The keyboard's keys, taken from `typed_`: Esc throws ProgramEnd{Closed}, the rest go.
  void dropTyped();

  KeyBuffer typed_;  // the keyboard's, never the game's
};

}  // namespace wh
