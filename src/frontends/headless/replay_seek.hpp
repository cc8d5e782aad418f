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

// How many polls the whole recorded game takes: its last poll.
std::int64_t pollsOfGame(const Script& script);

}  // namespace wh
