#pragma once
#include "game/world.hpp"
#include "machine/services.hpp"

namespace wh {

// Everything before the first frame, once and in order. Returns the clock reading that
// re-seeded the random numbers.
float startUp(World& world, Services& services);

// "Speed, 1 is default": the number typed becomes the speed factor; 0 gives 1.
void promptSpeed(GameState& state, Services& services);

}  // namespace wh
