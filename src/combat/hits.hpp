#pragma once
// Strikes: the walker's body and its bolt on the craft, the laser's tip on the walker.
#include "game/game_state.hpp"
#include "models/vertex_store.hpp"
#include "machine/services.hpp"

namespace wh {

// The three tests, always all three and in this order, on model coordinates.
void checkHits(GameState& state, VertexStore& vertices, Services& services);

// A strike on the craft: 25 shield points and a click; below 1 the break-up starts.
void damageShield(GameState& state, Services& services);

// A strike on the walker: one more kill, and the walker starts to topple.
void scoreKill(GameState& state);

}  // namespace wh
