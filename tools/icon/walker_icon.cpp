#include "walker_icon.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "combat/walker.hpp"
#include "game/game_state.hpp"
#include "models/edges.hpp"
#include "models/loaders.hpp"
#include "models/projection.hpp"
#include "models/vertex_store.hpp"
#include "models/walker_model.hpp"
#include "machine/framebuffer.hpp"

namespace wh {
namespace {

struct Point {
  float x;
  float y;
};

struct Segment {
  Point from;
  Point to;
};

// The screen shows each pixel this much taller than wide.
constexpr float kPixelAspect = 1.2f;

// Steps of the leg swing from a fresh walker to the widest point of its stride.
constexpr int kStrideSteps = 12;

// The walker as the game loads it, mid-stride, projected to the screen.
VertexStore walkerInStride() {
  GameState state{};
  VertexStore vertices{};
  loadWalkerModel(state, vertices);
  for (int step = 0; step < kStrideSteps; ++step) animateWalk(state, vertices);
  projectVertices(vertices);
  return vertices;
}

// The walker's edges, scaled and centred so that the wireframe fills the square but its margin.
std::vector<Segment> fittedEdges(float size, float margin) {
  const VertexStore vertices = walkerInStride();
  const auto project = [&](int i) {
    return Point{vertices.screenX[i], vertices.screenY[i] * kPixelAspect};
  };
  const Point first = project(kWalkerModelFirst);
  float left = first.x, right = first.x, top = first.y, bottom = first.y;
  for (std::size_t k = 0; k < kWalkerModel.size(); ++k) {
    const Point p = project(kWalkerModelFirst + static_cast<int>(k));
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const float span = size - 2.0f * margin;
  const float factor = span / std::max(right - left, bottom - top);
  const float offsetX = (size - (right - left) * factor) / 2.0f - left * factor;
  const float offsetY = (size - (bottom - top) * factor) / 2.0f - top * factor;
  const auto place = [&](Point p) { return Point{p.x * factor + offsetX, p.y * factor + offsetY}; };
  std::vector<Segment> segments;
  segments.reserve(kWalkerEdges.size());
  for (const Edge edge : kWalkerEdges) segments.push_back({place(project(edge.from)), place(project(edge.to))});
  return segments;
}

float distanceToSegment(Point p, const Segment& s) {
  const float dx = s.to.x - s.from.x;
  const float dy = s.to.y - s.from.y;
  const float length2 = dx * dx + dy * dy;
  float t = 0.0f;
  if (length2 > 0.0f) t = std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2, 0.0f, 1.0f);
  const float ex = p.x - (s.from.x + t * dx);
  const float ey = p.y - (s.from.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// How much of the pixel centred on p lies inside the square with rounded corners of radius r.
float squareCoverage(Point p, float size, float r) {
  const float cx = std::clamp(p.x, r, size - r);
  const float cy = std::clamp(p.y, r, size - r);
  const float outside = std::sqrt((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy)) - r;
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

std::uint8_t channel(float value) {
  return static_cast<std::uint8_t>(std::lrint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RgbaImage drawWalkerIcon(int size) {
  if (size < 16) throw std::invalid_argument("icon size " + std::to_string(size) + " is below 16");
  const float side = static_cast<float>(size);
  // Lines about 2.4 pixels wide at 64 px, 6 at 256 px, in a faint glow like the phosphor's.
  const float halfWidth = 0.6f + side * 0.009f;
  const float glowReach = side * 0.025f;
  const std::vector<Segment> segments = fittedEdges(side, side * 0.1f);
  const float corner = side * 0.16f;
  const std::uint32_t green = kPalette[2];
  const float red = static_cast<float>((green >> 16) & 0xFF) / 255.0f;
  const float grn = static_cast<float>((green >> 8) & 0xFF) / 255.0f;
  const float blue = static_cast<float>(green & 0xFF) / 255.0f;

  RgbaImage image;
  image.size = size;
  image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float nearest = side;
      for (const Segment& s : segments) nearest = std::min(nearest, distanceToSegment(p, s));
      const float line = std::clamp(halfWidth + 0.5f - nearest, 0.0f, 1.0f);
      const float glow = 0.3f * std::exp(-std::max(nearest - halfWidth, 0.0f) / glowReach);
      const float light = line + (1.0f - line) * glow;
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      image.rgba[at + 0] = channel(red * light);
      image.rgba[at + 1] = channel(grn * light);
      image.rgba[at + 2] = channel(blue * light);
      image.rgba[at + 3] = channel(squareCoverage(p, side, corner));
    }
  }
  return image;
}

}  // namespace wh
