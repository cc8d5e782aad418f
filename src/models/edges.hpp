#pragma once
// The wireframes: ordered edges (first vertex, second vertex), drawn in this order, each as one
// line from the first vertex's screen position to the second's.
#include <array>

namespace wh {

struct Edge {
  int from;
  int to;
};

// The walker, in the walker's colour. The legs are open outlines: no edge joins two hips.
inline constexpr std::array<Edge, 45> kWalkerEdges = {{
    // right side outline, then its closing edge
    {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8},
    {8, 1},
    // left side outline, then its closing edge
    {9, 10}, {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16},
    {16, 9},
    // cross edges joining the two sides
    {1, 9}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {6, 14}, {7, 15}, {8, 16},
    // head: left triangle, right triangle, cross edges
    {17, 18}, {18, 19},
    {19, 17},
    {20, 21}, {21, 22},
    {22, 20},
    {17, 20}, {18, 21}, {19, 22},
    // legs: far left, far right, near left, near right
    {23, 24}, {24, 25}, {25, 26},
    {27, 28}, {28, 29}, {29, 30},
    {31, 32}, {32, 33}, {33, 34},
    {35, 36}, {36, 37}, {37, 38},
}};

// The walker's bolt, always green whatever the walker's colour.
inline constexpr Edge kWalkerBoltEdge = {39, 40};

// The craft and, last, its laser from tip to base; all green.
inline constexpr std::array<Edge, 28> kCraftEdges = {{
    // rear outline, then its closing edge
    {41, 42}, {42, 43}, {43, 44},
    {44, 41},
    // corners to the guns, and the span between the guns
    {41, 45}, {42, 45},
    {43, 46}, {44, 46},
    {45, 46},
    // right triangle
    {47, 48}, {48, 49},
    {49, 47},
    // left triangle
    {50, 51}, {51, 52},
    {52, 50},
    // centre triangle
    {53, 54}, {54, 55},
    {55, 53},
    // small rectangle
    {56, 57}, {57, 58}, {58, 59},
    {59, 56},
    // the two points at scale 11.5, and the rectangle's corners to them
    {60, 61},
    {56, 61}, {57, 60}, {58, 60}, {59, 61},
    // the laser
    {80, 81},
}};

}  // namespace wh
