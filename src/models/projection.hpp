#pragma once
#include "models/vertex_store.hpp"

namespace wh {

// Screen positions of vertices 1..100: column x * scale + 159, row scale * y + 90.
void projectVertices(VertexStore& vertices);

}  // namespace wh
