#pragma once
// The 32-bit Mersenne Twister: the very numbers of std::mt19937 for the same seed, with each
// block of 624 outputs twisted and tempered in one pass, so that a draw is a load and a count.
#include <array>
#include <cstdint>

namespace wh {

class MersenneTwister {
 public:
  explicit MersenneTwister(std::uint32_t seed) { reseed(seed); }

  // As std::mt19937::seed: the state from the seed by Knuth's multiplier, the block drawn out.
  void reseed(std::uint32_t seed) {
    state_[0] = seed;
    for (std::uint32_t i = 1; i < kSize; ++i)
      state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    next_ = kSize;
  }

  std::uint32_t operator()() {
    if (next_ == kSize) refill();
    return out_[next_++];
  }

 private:
  static constexpr std::uint32_t kSize = 624, kShift = 397;

  static std::uint32_t twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
    const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
  }

  void refill() {
    std::uint32_t k = 0;
    for (; k < kSize - kShift; ++k) state_[k] = twist(state_[k], state_[k + 1], state_[k + kShift]);
    for (; k < kSize - 1; ++k) state_[k] = twist(state_[k], state_[k + 1], state_[k + kShift - kSize]);
    state_[kSize - 1] = twist(state_[kSize - 1], state_[0], state_[kShift - 1]);
    for (k = 0; k < kSize; ++k) {
      std::uint32_t z = state_[k];
      z ^= z >> 11;
      z ^= (z << 7) & 0x9d2c5680u;
      z ^= (z << 15) & 0xefc60000u;
      z ^= z >> 18;
      out_[k] = z;
    }
    next_ = 0;
  }

  std::array<std::uint32_t, kSize> state_{};
  std::array<std::uint32_t, kSize> out_{};  // the tempered outputs of the current block
  std::uint32_t next_ = kSize;              // the next output to hand out
};

}  // namespace wh
