#pragma once
// The craft's end: once the shield is gone, everything flies apart and the program ends.
#include "game/game_state.hpp"
#include "models/vertex_store.hpp"
#include "machine/services.hpp"

namespace wh {

// The countdown step at the end of every drawCraft; ends the program when it reaches 1.
void advanceBreakUp(GameState& state, VertexStore& vertices, Services& services);

// Vertices 1..80 fly apart: x and y to a random share of twice themselves, scale grows below 2.
void scatterVertices(VertexStore& vertices, Services& services);

}  // namespace wh
