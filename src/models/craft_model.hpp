#pragma once
// The player's craft as loaded into vertices 41..61, seen from behind: the rear outline, three
// small triangles and a small rectangle near the viewer (scale 13 to 14), the guns 45 and 46
// further ahead (scale 10) and the points 60 and 61 between (scale 11.5).
#include <array>

#include "models/model_vertex.hpp"

namespace wh {

inline constexpr int kCraftModelFirst = 41;

inline constexpr std::array<ModelVertex, 21> kCraftModel = {{
    {-5.0f, 3.0f, 14.0f},   // 41 left wing tip, the craft's lowest point
    {-2.0f, 1.0f, 14.0f},   // 42
    {2.0f, 1.0f, 14.0f},    // 43
    {5.0f, 3.0f, 14.0f},    // 44 right wing tip
    {-2.0f, 2.5f, 10.0f},   // 45 left gun
    {2.0f, 2.5f, 10.0f},    // 46 right gun
    {3.0f, 2.7f, 14.0f},    // 47
    {0.5f, 2.7f, 14.0f},    // 48
    {2.0f, 1.5f, 14.0f},    // 49
    {-3.0f, 2.7f, 14.0f},   // 50
    {-0.5f, 2.7f, 14.0f},   // 51
    {-2.0f, 1.5f, 14.0f},   // 52
    {-1.0f, 1.3f, 14.0f},   // 53
    {1.0f, 1.3f, 14.0f},    // 54
    {0.0f, 2.5f, 14.0f},    // 55
    {-1.0f, 1.2f, 13.0f},   // 56
    {1.0f, 1.2f, 13.0f},    // 57
    {1.0f, 1.0f, 13.0f},    // 58
    {-1.0f, 1.0f, 13.0f},   // 59
    {1.0f, 1.7f, 11.5f},    // 60
    {-1.0f, 1.7f, 11.5f},   // 61 the craft's top
}};

}  // namespace wh
