#pragma once
// How a game ends, carried as an exception to whoever runs it, which restores the display (and
// lets queued tones finish) before the process exits; and the fault, the other way out.
// ProgramEnd is one of the control-flow ends, the exceptions that are no failure.
#include <string>
#include <string_view>

namespace wh {

// How a game ended: endProgram's three ways, the two ways a run is cut short, and a fault.
enum class Ending {
  Esc,      // endProgram: Esc in play
  BreakUp,  // endProgram: the last frame of the craft's break-up
  Victory,  // endProgram: Esc in the victory sequence
  Closed,   // the window closed, or a stop signal: ends like endProgram
  Limit,    // the run reached the last poll of its script
  Fault,    // "Error N": thrown as a Fault, never as a ProgramEnd
};

// A way out that is no failure: a game's end (ProgramEnd), a watched replay's start over
// (ReplayRestart), a launch ended before its game (EarlyExit). Each is thrown to the one place
// that runs what it ends and is caught there; none is a std::exception, so that no catch of
// failures takes it for one.
struct ControlFlowEnd {};

struct ProgramEnd : ControlFlowEnd {
  explicit ProgramEnd(Ending how) : ending(how) {}
  Ending ending;
};

// The word for an ending in the trace and in a recording's end line: esc, breakup, victory,
// and cut for a run cut short (Closed, Limit), fault.
std::string_view endingName(Ending ending);

// "Error N in PLACE": 5 bad argument, 6 overflow, 9 index out of range, 11 division by zero.
struct Fault {
  int number;
  std::string place;
  // Met by the machine, not by the game (the display lost): a replay would not meet it.
  bool fromMachine = false;
  std::string message() const { return "Error " + std::to_string(number) + " in " + place; }
};

}  // namespace wh
