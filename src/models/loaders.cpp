/*
 * Copies the constant model tables over consecutive vertices of the shared store, putting the
 * walker or craft back in its starting shape whatever moved it before.
 */
#include "models/loaders.hpp"

#include <cstddef>

#include "combat/craft.hpp"
#include "models/craft_model.hpp"
#include "models/walker_model.hpp"

namespace wh {
namespace {

template <std::size_t N>
void writeModel(VertexStore& vertices, int first, const std::array<ModelVertex, N>& model) {
  for (std::size_t k = 0; k < N; ++k) {
    // Entry k lands on vertex first + k: the craft's entry 4 goes to 41 + 4 = 45. The screen
    // positions keep their old values until projectVertices runs.
    const int i = first + static_cast<int>(k);
    vertices.vertexX[i] = model[k].x;
    vertices.vertexY[i] = model[k].y;
    vertices.vertexScale[i] = model[k].scale;
  }
}

}  // namespace

void loadWalkerModel(GameState& state, VertexStore& vertices) {
  state.walkPhase = -2.0f;
  state.boltState = 0.0f;
  state.walkerFallFrames = 0.0f;
  state.walkerAlive = 1.0f;
  writeModel(vertices, kWalkerModelFirst, kWalkerModel);
}

void loadCraftModel(const GameState& state, VertexStore& vertices) {
  writeModel(vertices, kCraftModelFirst, kCraftModel);
  resetPlayerBolt(state, vertices);
}

}  // namespace wh
