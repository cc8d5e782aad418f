#pragma once
#include "game/world.hpp"
#include "machine/services.hpp"
#include "presentation/victory.hpp"

namespace wh {

// One pass of the game, in its fixed order. `victory` hears the victory sequence, which the
// frame may enter and which never returns; it may be null.
void playFrame(World& world, Services& services, VictoryWatcher* victory);

}  // namespace wh
