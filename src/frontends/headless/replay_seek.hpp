#pragma once
// Any moment of a recorded game, reached by playing the recording again from its start with
// no pauses, as --headless --script plays it: the game is deterministic, so the picture of a
// poll is the same however it is reached, forward or back.
#include <cstdint>

#include "machine/framebuffer.hpp"
#include "run/script.hpp"

namespace wh {

// The picture the player sees during the frame of the recording's `poll`-th poll (1 for the
// first, to pollsOfGame), the one --screenshot `poll` saves. For a poll the game never takes,
// the screen as the game left it.
Framebuffer pictureAtPoll(const Script& script, std::int64_t poll);

// The whole recorded game, played headless once: how many polls it takes (its last poll),
// and what it comes to, as its end line says, or for a script without one as it played (a
// fault's kills and frames as they stood).
struct WholeGame {
  std::int64_t polls = 0;
  GameResult result;
};
WholeGame wholeGame(const Script& script);
inline std::int64_t pollsOfGame(const Script& script) { return wholeGame(script).polls; }

}  // namespace wh
