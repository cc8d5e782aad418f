/*
 * Turns model coordinates into screen positions: (-5, 3) at scale 14 lands on (89, 132).
 */
#include "models/projection.hpp"

namespace wh {

void projectVertices(VertexStore& v) {
  for (int i = 1; i <= 100; ++i) {
    v.screenX[i] = v.vertexX[i] * v.vertexScale[i] + 159.0f;
    v.screenY[i] = v.vertexScale[i] * v.vertexY[i] + 90.0f;
  }
}

}  // namespace wh
