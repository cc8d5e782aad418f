#pragma once
// Held gamepad directions typed as arrow keys: one key when a direction is first held, then
// after a delay a steady repeat, like a keyboard's key repeat. Pure: the caller gives the time.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/keys.hpp"

namespace wh::sdl {

// Directions as bits.
inline constexpr std::uint8_t kHoldUp = 1;
inline constexpr std::uint8_t kHoldDown = 2;
inline constexpr std::uint8_t kHoldLeft = 4;
inline constexpr std::uint8_t kHoldRight = 8;

// A stick's position as held directions. It counts as pushed past `kStickPress`, and once
// pushed stays so until it falls back inside `kStickRelease`, so that a stick resting near
// the edge of its dead zone does not type a stream of presses.
inline constexpr int kStickPress = 12000;   // of 32767
inline constexpr int kStickRelease = 9000;
std::uint8_t stickDirections(int x, int y, std::uint8_t previous);

class DirectionRepeat {
 public:
  static constexpr double kDelay = 0.25;         // seconds before the first repeat
  static constexpr double kPeriod = 1.0 / 30.0;  // between repeats

  // The held directions are now `held`; each newly held one types its key at once.
  void hold(std::uint8_t held, double now, std::vector<Key>& out);
  // Types the repeats that have fallen due by `now`: at most one per direction per call, so a
  // late caller is not flooded.
  void repeat(double now, std::vector<Key>& out);
  // When the next repeat falls due; none while nothing is held.
  std::optional<double> nextDue() const;
  std::uint8_t held() const { return held_; }

 private:
  std::uint8_t held_ = 0;
  std::array<double, 4> due_{};
};

}  // namespace wh::sdl
