#pragma once
// The two ways out of the game, carried as exceptions to the entry point, which restores
// the display (and lets queued tones finish) before the process exits.
#include <string>

namespace wh {

enum class EndKind {
  Normal,  // endProgram: Esc, the end of the break-up, Esc in the victory sequence
  Closed,  // the user closed the window or sent SIGINT/SIGTERM/SIGHUP: ends like endProgram
  Limit,   // a headless run reached its poll limit
};

struct ProgramEnd {
  EndKind kind = EndKind::Normal;
};

// "Error N in PLACE": 5 bad argument, 6 overflow, 9 index out of range, 11 division by zero.
struct Fault {
  int number;
  std::string place;
  std::string message() const { return "Error " + std::to_string(number) + " in " + place; }
};

}  // namespace wh
