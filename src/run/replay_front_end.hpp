#pragma once
// A recorded game watched in the window or the terminal: the front end around it shows the
// pictures and keeps the pace, while the keys, the speed line and the start-up clock come from
// the recording exactly as the headless replay takes them, so the frames are the same. Keys
// typed meanwhile never reach the game: Esc quits, everything else is dropped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "run/script.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {

class ReplayFrontEnd final : public WrappingFrontEnd {
 public:
  ReplayFrontEnd(FrontEnd& inner, const Script& script);

  void pumpEvents(KeyBuffer& keys) override;
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override;
  void waitForInput(KeyBuffer& keys) override;
  void sleepUntil(double deadline, KeyBuffer& keys) override;
  std::int64_t ticksSinceMidnight() override;
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override;

 private:
  // The keyboard's keys, taken from `typed_`: Esc throws ProgramEnd{Closed}, the rest go.
  void dropTyped();
  // Whole ticks since the first reading of the clock.
  std::int64_t ticksElapsed();

  std::string speedLine_;  // with Enter
  std::size_t speedNext_ = 0;
  std::multimap<std::int64_t, Key> keysByPoll_;
  std::int64_t startTick_;
  std::optional<double> clockStart_;  // monotonic seconds of the first clock reading
  KeyBuffer typed_;  // the keyboard's, never the game's
};

}  // namespace wh
