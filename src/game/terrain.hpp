#pragma once
// The ridge line: one pixel row per screen column, built once from a fixed seed.
#include <array>

#include "machine/services.hpp"

namespace wh {

struct TerrainProfile {
  std::array<float, 401> terrainHeight{};  // columns 0..320 are used; 321..400 stay 0
};

// A random walk from a start between rows 50 and 70: 321 draws, one per column in order.
void generateTerrain(TerrainProfile& terrain, Services& services);

}  // namespace wh
