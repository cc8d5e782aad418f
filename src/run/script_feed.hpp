#pragma once
// What a run takes in place of the player, the mirror of its recording: a script's start-up
// clock, its speed line and its keys at their polls (a headless run, a replay watched), or
// the last game's answer typed again at the prompt. Run holds it between the services and the
// front end; with nothing to feed it passes everything through.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/script.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {

class ScriptFeed final : public WrappingFrontEnd {
 public:
  explicit ScriptFeed(FrontEnd& inner) : WrappingFrontEnd(inner) {}

  // Plays `script`: the clock reads the script's time at its first reading and runs on as the
  // front end's does; the speed line is typed at the prompt, a key at each of the front end's
  // waits for input (whose own keys are dropped), Enter appended, and any further line is
  // answered with Enter alone; the keys reach the game at their polls, after whatever the
  // front end put in the buffer. A front end with a keyboard goes behind a ReplayFrontEnd.
  void play(const Script& script);
  // Types `line` at the prompt ahead of the keyboard, Enter not included, so that Enter alone
  // repeats it and Backspace or Esc changes it.
  void typeAhead(std::string line);

  void pumpEvents(KeyBuffer& keys) override;
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override;
  void waitForInput(KeyBuffer& keys) override;
  std::int64_t ticksSinceMidnight() override;
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override;

 private:
  // Types what the buffer takes of a line typed ahead; true while it was still being typed,
  // so that the keyboard's keys wait behind it.
  bool typeAhead(KeyBuffer& keys);
  // The script's ticks less the front end's, fixed at the first reading, `frontEndTick`.
  std::int64_t clockOffset(std::int64_t frontEndTick);

  bool scripted_ = false;
  std::string typed_;  // the line to type
  std::size_t next_ = 0;
  // The script's keys by poll, those of one poll in the order written; from `nextKey_` on, those
  // not typed yet. (A sorted list: a million keys are set up in moments, as a map's nodes are not.)
  std::vector<std::pair<std::int64_t, Key>> keysByPoll_;
  std::size_t nextKey_ = 0;
  std::int64_t startTick_ = 0;
  std::optional<std::int64_t> offset_;
};

}  // namespace wh
