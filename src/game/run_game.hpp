#pragma once
#include "game/world.hpp"
#include "machine/services.hpp"

namespace wh {

class TraceWriter;

// Start-up, then frames without end. Leaves only by ProgramEnd or Fault (exceptions).
[[noreturn]] void runGame(World& world, Services& services, TraceWriter* trace);

}  // namespace wh
