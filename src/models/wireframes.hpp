#pragma once
#include "game/game_state.hpp"
#include "models/vertex_store.hpp"
#include "machine/services.hpp"

namespace wh {

// The walker's 45 edges in its colour, then its bolt in green: 46 lines.
void drawWalker(const GameState& state, const VertexStore& vertices, Services& services);

// The craft's 27 edges and its laser, in green; then the break-up's countdown step.
void drawCraft(GameState& state, VertexStore& vertices, Services& services);

}  // namespace wh
