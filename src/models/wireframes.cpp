#include "models/wireframes.hpp"

#include <cmath>

#include "combat/break_up.hpp"
#include "models/edges.hpp"

namespace wh {
namespace {

void drawEdge(const VertexStore& v, Edge edge, int colour, Services& services) {
  services.drawLine(v.screenX[edge.from], v.screenY[edge.from], v.screenX[edge.to],
                    v.screenY[edge.to], colour);
}

}  // namespace

void drawWalker(const GameState& state, const VertexStore& vertices, Services& services) {
  // The colour is kept as a real number; the screen wants the nearest whole index.
  const int colour = static_cast<int>(std::lrint(state.walkerColour));
  for (const Edge edge : kWalkerEdges) drawEdge(vertices, edge, colour, services);
  drawEdge(vertices, kWalkerBoltEdge, 2, services);
}

void drawCraft(GameState& state, VertexStore& vertices, Services& services) {
  for (const Edge edge : kCraftEdges) drawEdge(vertices, edge, 2, services);
  advanceBreakUp(state, vertices, services);
}

}  // namespace wh
