/*
 * Takes one off the destruct countdown per call and scatters the vertices while it stays above
 * zero; set to 5, it gives four scatters, the last as the program ends.
 */
#include "combat/break_up.hpp"

namespace wh {

void advanceBreakUp(GameState& s, VertexStore& v, Services& services) {
  s.destructCountdown = s.destructCountdown - 1.0f;
  if (s.destructCountdown > 0.0f) scatterVertices(v, services);
  if (s.destructCountdown == 1.0f) services.endProgram(Ending::BreakUp);
}

void scatterVertices(VertexStore& v, Services& services) {
  for (int i = 1; i <= 80; ++i) {
    // Draws go x, y, scale per vertex; reordering them would change replays.
    const float r1 = services.nextRandom();
    v.vertexX[i] = r1 * v.vertexX[i] * 2.0f;
    const float r2 = services.nextRandom();
    v.vertexY[i] = r2 * v.vertexY[i] * 2.0f;
    const float r3 = services.nextRandom();
    v.vertexScale[i] = 2.0f * r3 + v.vertexScale[i];
  }
}

}  // namespace wh
