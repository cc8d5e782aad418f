#pragma once
// Every moving thing is a fixed range of indices in this one store:
//   1-16 walker body, 17-22 head, 23-38 legs, 39-40 walker bolt (39 the far end),
//   41-61 craft (41-70 move together), 80 laser tip, 81 laser base. 0 and 82-100 are unused.
// A vertex's screen position is its x and y times its scale, about the centre (159, 90).
#include <array>

namespace wh {

inline constexpr int kVertexCount = 101;  // indices 0..100

struct VertexStore {
  std::array<float, kVertexCount> vertexX{};      // positive to the right
  std::array<float, kVertexCount> vertexY{};      // positive downward
  std::array<float, kVertexCount> vertexScale{};  // pixels per model unit; 0 is the vanishing point
  std::array<float, kVertexCount> screenX{};
  std::array<float, kVertexCount> screenY{};
};

}  // namespace wh
