#pragma once
// What a game came to, as the end screen, the page and a recording's end line say it.
#include <cstdint>

#include "machine/program_end.hpp"

namespace wh {

struct GameResult {
  Ending ending = Ending::Closed;
  // The victory sequence began: the battle was won, however the run was left after it.
  bool won = false;
  // As they stood at the last key read: what a replay of the recording comes to as well,
  // also when the run was cut short between two polls.
  int kills = 0;
  std::int64_t frames = 0;  // the frame of that key; 0 before the first
};

}  // namespace wh
