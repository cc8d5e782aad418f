#pragma once
// The soak's player: the headless front end with keys drawn from a seeded generator at every
// poll instead of a script's. Some games it aims at the walker, so that kills, victories and
// wrecks come up as often as shots into the void.
#include <cstdint>
#include <random>

#include "game/world.hpp"
#include "machine/frontend.hpp"
#include "support/forwarding_front_end.hpp"

namespace wh::soak {

enum class Style {
  Random,  // any key, bursts that overflow the key buffer, now and then Esc
  Aiming,  // steers the guns toward the walker and fires, with random keys mixed in
  Cornered,  // hides in a top corner, above the walker's reach, and now and then drops into it
};

class SoakPlayer final : public ForwardingFrontEnd {
 public:
  // The player looks at `world` to aim, never writes it; the run feeds the clock and the
  // speed line.
  SoakPlayer(std::mt19937_64& random, Style style, const World& world);

  // The victory sequence has begun: Esc comes sooner there.
  void victoryStarted() { inVictory_ = true; }

  void beforePoll(std::int64_t poll, KeyBuffer& keys) override;

 private:
  double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
  Key anyKey();
  Key aimedKey();
  Key corneredKey();

  std::mt19937_64& random_;
  Style style_;
  const World& world_;
  bool inVictory_ = false;
  float boltToWaitFor_;  // Cornered: the bolt's scale at which to drop
};

}  // namespace wh::soak
