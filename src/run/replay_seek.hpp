#pragma once
// Any moment of a recorded game, reached by playing the recording again from its start with
// no pauses, as --headless --script plays it: the game is deterministic, so the picture of a
// poll is the same however it is reached, forward or back.
#include <cstdint>
#include <functional>

#include "machine/framebuffer.hpp"
#include "run/script.hpp"

namespace wh {

// The most polls a recording is played to, as the headless run's default limit: the longest a
// game can be.
inline constexpr std::int64_t kMostPolls = 1'000'000;

// Called at every poll played, when given: the front end's busy().
using WhilePlaying = std::function<void()>;

// The picture the player sees during the frame of the recording's `poll`-th poll (1 for the
// first, to pollsOfGame), the one --screenshot `poll` saves. For a poll the game never takes,
// the screen as the game left it.
Framebuffer pictureAtPoll(const Script& script, std::int64_t poll, const WhilePlaying& meanwhile = {});

// The whole recorded game, played headless once: how many polls it takes (its last poll),
// and what it comes to, as its end line says, or for a script without one as it played (a
// fault's kills and frames as they stood).
struct WholeGame {
  std::int64_t polls = 0;
  GameResult result;
};
WholeGame wholeGame(const Script& script, const WhilePlaying& meanwhile = {});
inline std::int64_t pollsOfGame(const Script& script, const WhilePlaying& meanwhile = {}) {
  return wholeGame(script, meanwhile).polls;
}

}  // namespace wh
