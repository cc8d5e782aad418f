#pragma once
// The victory plume: offsets from column 100, row 30 (y grows downward). Particles 1..500.
#include <array>

namespace wh {

inline constexpr int kParticleCount = 500;

struct ParticleField {
  std::array<float, 1001> particleX{};
  std::array<float, 1001> particleY{};
  std::array<float, 1001> particleColour{};
};

}  // namespace wh
