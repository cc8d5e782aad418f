#pragma once
// Everything the game knows, in one place: owned by the game flow for the whole run.
#include "game/game_state.hpp"
#include "game/terrain.hpp"
#include "models/vertex_store.hpp"
#include "presentation/particle_field.hpp"

namespace wh {

struct World {
  GameState state;
  VertexStore vertices;
  TerrainProfile terrain;
  ParticleField particles;
};

}  // namespace wh
