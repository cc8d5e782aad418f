#pragma once
#include "game/game_watcher.hpp"
#include "game/world.hpp"
#include "machine/services.hpp"

namespace wh {

// Start-up, then frames without end, told to `watcher` (which may be null). Leaves only by
// ProgramEnd or Fault (exceptions).
[[noreturn]] void runGame(World& world, Services& services, GameWatcher* watcher);

}  // namespace wh
