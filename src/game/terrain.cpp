/*
 * Builds the ridge as a running sum of random draws, so their order alone fixes its shape.
 */
#include "game/terrain.hpp"

namespace wh {

void generateTerrain(TerrainProfile& terrain, Services& services) {
  auto& height = terrain.terrainHeight;
  height[0] = 20.0f * services.nextRandom() + 50.0f;
  for (int i = 1; i <= 320; ++i) {
    const float r = services.nextRandom();
    height[i] = height[i - 1] + 5.0f * r - 2.5f;
  }
}

}  // namespace wh
