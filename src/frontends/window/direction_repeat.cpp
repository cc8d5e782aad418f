/*
 * Turns held direction bits into arrow keys on a clock the caller supplies. stickDirections
 * reduces a stick position to those bits. hold records the set and types what is newly held, and
 * repeat types the rest from the due times that hold started.
 */
#include "frontends/window/direction_repeat.hpp"

#include <cstdlib>

namespace wh::sdl {
namespace {

const Key& directionKey(int bit) {
  switch (bit) {
    case 0: return keys::kUp;
    case 1: return keys::kDown;
    case 2: return keys::kLeft;
    default: return keys::kRight;
  }
}

// One axis: the negative and positive direction bits.
std::uint8_t axisDirections(int value, std::uint8_t previous, std::uint8_t negative,
                            std::uint8_t positive) {
  const int magnitude = std::abs(value);
  const std::uint8_t side = value < 0 ? negative : positive;
  const bool wasPushed = (previous & side) != 0;
  // From rest, 10000 gives 0; after a push to 12500 it keeps its side until it falls to 9000 or
  // less. Only the same side's earlier bit counts, so a swing across needs a full press.
  return magnitude > kStickPress || (wasPushed && magnitude > kStickRelease) ? side : 0;
}

}  // namespace

std::uint8_t stickDirections(int x, int y, std::uint8_t previous) {
  // SDL's y axis grows downward, like the screen.
  return axisDirections(x, previous, kHoldLeft, kHoldRight) |
         axisDirections(y, previous, kHoldUp, kHoldDown);
}

void DirectionRepeat::hold(std::uint8_t held, double now, std::vector<Key>& out) {
  for (int bit = 0; bit < 4; ++bit) {
    const auto mask = static_cast<std::uint8_t>(1 << bit);
    if ((held & mask) && !(held_ & mask)) {
      out.push_back(directionKey(bit));
      due_[bit] = now + kDelay;
    }
  }
  held_ = held & 15;
}

void DirectionRepeat::repeat(double now, std::vector<Key>& out) {
  for (int bit = 0; bit < 4; ++bit) {
    if (!(held_ & (1 << bit)) || now < due_[bit]) continue;
    out.push_back(directionKey(bit));
    due_[bit] += kPeriod;
    // A whole period or more behind: the missed repeats are dropped and the pace restarts from
    // now.
    if (due_[bit] <= now) due_[bit] = now + kPeriod;
  }
}

std::optional<double> DirectionRepeat::nextDue() const {
  std::optional<double> next;
  for (int bit = 0; bit < 4; ++bit) {
    if ((held_ & (1 << bit)) && (!next || due_[bit] < *next)) next = due_[bit];
  }
  return next;
}

}  // namespace wh::sdl
