#pragma once
#include "game/game_state.hpp"
#include "models/vertex_store.hpp"

namespace wh {

// Resets the walker's fields and writes the walker table into vertices 1..38, as listed.
void loadWalkerModel(GameState& state, VertexStore& vertices);

// Writes the craft table into vertices 41..61, then places the laser at the guns.
void loadCraftModel(const GameState& state, VertexStore& vertices);

}  // namespace wh
