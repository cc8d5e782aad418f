#pragma once
// The ridge line, the shield gauge and kills line, and the horizon: all green.
#include "game/game_state.hpp"
#include "game/terrain.hpp"
#include "machine/services.hpp"

namespace wh {

// One vertical segment per column 1..320, from the left neighbour's height to the column's own.
void drawRidgeLine(const TerrainProfile& terrain, Services& services);

// The gauge frame at (1,1)-(101,3) with the shield bar on row 2, then "Kills: N " on text row 2.
// Leaves green as the foreground colour.
void drawStatus(const GameState& state, Services& services);

// Row 100 + horizonOffset (91) across the whole screen.
void drawHorizon(const GameState& state, Services& services);

}  // namespace wh
