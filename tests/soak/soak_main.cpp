// walkerhunt_soak: plays game after game headless with random keys, checking every frame.
//   walkerhunt_soak [--seed N] [--frames N] [--game-polls N] [--save FILE] [--find-overflow]
// Prints the seed first, so that any run can be repeated exactly. On the first broken
// invariant it stops, names the seed and the frame, and saves the failing game as a headless
// script (replay it with walkerhunt --headless --script FILE). --find-overflow stops at the
// first break-up that scatters a vertex past the coordinate range and saves that game.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "soak.hpp"

namespace {

template <typename Number>
bool parse(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

[[noreturn]] void usage(const std::string& what) {
  std::cerr << "walkerhunt_soak: " << what << "\n"
            << "usage: walkerhunt_soak [--seed N] [--frames N] [--game-polls N] [--save FILE]"
               " [--find-overflow]\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  wh::soak::SoakOptions options;
  options.seed = std::random_device{}();
  std::string save = "soak-failure.script";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) usage(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--seed") {
      if (!parse(value(), options.seed)) usage("--seed takes a whole number");
    } else if (arg == "--frames") {
      if (!parse(value(), options.frames) || options.frames < 1) usage("--frames takes a number from 1");
    } else if (arg == "--game-polls") {
      if (!parse(value(), options.gamePolls) || options.gamePolls < 1)
        usage("--game-polls takes a number from 1");
    } else if (arg == "--save") {
      save = value();
    } else if (arg == "--find-overflow") {
      options.stopAtOverflow = true;
    } else {
      usage("unknown option " + std::string(arg));
    }
  }

  std::cout << "soak: seed " << options.seed << ", " << options.frames << " frames" << std::endl;
  const wh::soak::SoakReport r = wh::soak::runSoak(options);
  std::cout << "soak: " << r.frames << " frames and cycles in " << r.games << " games: "
            << r.escEnds << " ended by Esc, " << r.breakUpEnds << " by the break-up, "
            << r.overflowFaults << " by a break-up past the coordinate range (Error 6), "
            << r.victoryEnds << " by Esc after victory, " << r.limitEnds << " stopped at the "
            << options.gamePolls << "-poll limit; " << r.kills << " kills, " << r.victories
            << " victories, " << r.victoryCycles << " victory cycles; the break-ups threw a"
            << " vertex " << r.widestScatter << " pixels out" << std::endl;

  if (!r.recording.empty()) {
    std::ofstream out(save);
    out << r.recording;
    std::cout << "soak: the game is saved as " << save << std::endl;
  }
  if (r.violated) {
    std::cout << "soak: VIOLATION with seed " << options.seed << " at frame " << r.violationFrame
              << " (frame " << r.gameFrame << " of game " << r.games << "): " << r.violation
              << std::endl;
    return 1;
  }
  if (options.stopAtOverflow && r.recording.empty()) {
    std::cout << "soak: no break-up went past the coordinate range" << std::endl;
    return 1;
  }
  return 0;
}
