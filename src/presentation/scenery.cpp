/*
 * Draws the ridge, status and horizon from game state it only reads, passing each shape to
 * Services.
 */
#include "presentation/scenery.hpp"

namespace wh {

void drawRidgeLine(const TerrainProfile& terrain, Services& services) {
  const auto& height = terrain.terrainHeight;
  // Starts at 1 because each segment also reads its left neighbour; heights 0 to 320 are used.
  for (int i = 1; i <= 320; ++i) {
    const float column = static_cast<float>(i);
    services.drawLine(column, height[i - 1], column, height[i], 2);
  }
}

void drawStatus(const GameState& state, Services& services) {
  services.setColours(2);
  services.drawBox(1.0f, 1.0f, 101.0f, 3.0f, 2);
  // A shield of 100 ends at column 101, the frame's right edge.
  services.drawLine(1.0f, 2.0f, 1.0f + state.shield, 2.0f);
  // The cursor is at column 1: every frame ends with a clear screen.
  services.moveCursor(2);
  services.printText("Kills:");
  services.printNumber(state.kills);
  services.newLine();
}

void drawHorizon(const GameState& state, Services& services) {
  const float row = 100.0f + state.horizonOffset;
  services.fillBox(0.0f, row, 320.0f, row, 2);
}

}  // namespace wh
