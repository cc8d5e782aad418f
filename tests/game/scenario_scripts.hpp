#pragma once
// Scripts for the play scenarios, at the default clock (noon).
#include <fstream>
#include <sstream>
#include <string>

namespace wh::test {

// Nothing pressed: the first bolt strikes three times, the second finishes the shield off.
inline std::string noKeysScript() { return "polls 200\n"; }

// Eight steps up at once: the craft's lowest point is level with the walker's top, and every
// strict comparison of the body test fails, so the walker comes through unhit.
inline std::string climbOutScript() {
  std::string s;
  for (int poll = 1; poll <= 8; ++poll) s += "key " + std::to_string(poll) + " up\n";
  return s + "polls 420\n";
}

// Seven steps up, out of the bolts' way but low enough for the laser to meet the walker, and
// Space every 20 frames, as often as the laser fires: this hunts down five walkers.
inline std::string huntScript(int lastPoll) {
  std::string s;
  for (int poll = 1; poll <= 7; ++poll) s += "key " + std::to_string(poll) + " up\n";
  for (int poll = 20; poll <= lastPoll; poll += 20) s += "key " + std::to_string(poll) + " space\n";
  return s + "polls " + std::to_string(lastPoll) + "\n";
}

// The golden game (tests/game/golden/victory.script): the hunt, then "a", Left and Esc in the
// victory sequence, one a cycle.
inline std::string goldenVictoryScript() {
  std::ifstream file(WALKERHUNT_GOLDEN_DIR "/victory.script");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace wh::test
