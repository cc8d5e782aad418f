#pragma once
// The walker as loaded into vertices 1..38. Its third coordinate is the scale, not a depth:
// two octagonal side outlines at x = 6 and x = -6, a triangular-prism head at the front, and
// four legs hanging from the body's bottom (y 3) to the feet (y 10).
#include <array>

#include "models/model_vertex.hpp"

namespace wh {

inline constexpr int kWalkerModelFirst = 1;

inline constexpr std::array<ModelVertex, 38> kWalkerModel = {{
    // 1-8: right side outline
    {6.0f, -5.0f, 6.0f},
    {6.0f, -5.0f, 9.0f},
    {6.0f, -2.0f, 10.0f},
    {6.0f, 0.0f, 10.0f},
    {6.0f, 3.0f, 9.0f},
    {6.0f, 3.0f, 6.0f},
    {6.0f, 0.0f, 5.5f},
    {6.0f, -2.0f, 5.5f},
    // 9-16: left side outline
    {-6.0f, -5.0f, 6.0f},
    {-6.0f, -5.0f, 9.0f},
    {-6.0f, -2.0f, 10.0f},
    {-6.0f, 0.0f, 10.0f},
    {-6.0f, 3.0f, 9.0f},
    {-6.0f, 3.0f, 6.0f},
    {-6.0f, 0.0f, 5.5f},
    {-6.0f, -2.0f, 5.5f},
    // 17-19: head, left triangle
    {-4.0f, -1.5f, 10.0f},
    {-1.0f, 1.0f, 11.0f},
    {-4.0f, 1.0f, 10.0f},
    // 20-22: head, right triangle
    {4.0f, -1.5f, 10.0f},
    {1.0f, 1.0f, 11.0f},
    {4.0f, 1.0f, 10.0f},
    // 23-26: far left leg (top, foot, foot, top)
    {-5.5f, 3.0f, 6.0f},
    {-5.5f, 10.0f, 6.0f},
    {-5.5f, 10.0f, 7.0f},
    {-5.5f, 3.0f, 7.0f},
    // 27-30: far right leg, narrower than the far left one
    {5.5f, 3.0f, 6.0f},
    {5.5f, 10.0f, 6.0f},
    {5.5f, 10.0f, 6.5f},
    {5.5f, 3.0f, 6.5f},
    // 31-34: near left leg
    {-5.5f, 3.0f, 8.0f},
    {-5.5f, 10.0f, 8.0f},
    {-5.5f, 10.0f, 9.0f},
    {-5.5f, 3.0f, 9.0f},
    // 35-38: near right leg
    {5.5f, 3.0f, 8.0f},
    {5.5f, 10.0f, 8.0f},
    {5.5f, 10.0f, 9.0f},
    {5.5f, 3.0f, 9.0f},
}};

}  // namespace wh
