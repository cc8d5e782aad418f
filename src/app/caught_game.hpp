#pragma once
// One game played to its end, whatever ended it: the one place that tells a fault of the
// game from an output lost and from any other failure, for every way of playing.
#include <optional>
#include <string>

#include "game/world.hpp"
#include "machine/program_end.hpp"
#include "run/game_result.hpp"
#include "run/run.hpp"

namespace wh {

struct CaughtGame {
  enum class Stop { None, Fault, OutputLost, Failure };
  std::optional<GameResult> result;  // when the game ended as games do (Run::play)
  Stop stop = Stop::None;
  std::optional<Fault> fault;  // the fault that stopped it
  std::string problem;         // the line to report: a fault's message, or "walkerhunt: why"
};

CaughtGame playCaught(Run& run, World& world);

}  // namespace wh
