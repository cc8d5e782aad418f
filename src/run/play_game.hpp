#pragma once
// One game on a front end, with what the session asks of it: a script played in place of the
// player or a line typed ahead at the prompt, the poll limit, the trace, the recording and the
// screenshots. Every way of playing (the mains, the page, the soak, the tests, the seek of a
// watched replay) plays its games through playGame; the one place that tells a fault of the
// game from an output lost and from any other failure.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_watcher.hpp"
#include "game/world.hpp"
#include "machine/frontend.hpp"
#include "machine/program_end.hpp"
#include "run/game_result.hpp"
#include "run/run.hpp"
#include "run/script.hpp"
#include "system/text_sink.hpp"

namespace wh {

struct SessionOptions {
  struct Screenshot {
    std::int64_t poll;
    Run::SaveScreenshot save;  // must not throw: a picture that cannot be saved is its own to say
  };

  World* world = nullptr;          // the world to play in; a fresh one when null
  const Script* script = nullptr;  // played in place of the player (Run::feed)
  std::string typedAhead;          // else typed at the prompt ahead of the player's keys
  // The game ends after this poll, or after the script's `polls` line if that comes sooner;
  // none when negative.
  std::int64_t pollLimit = -1;
  // Asked between two polls: true ends the game as closing the window does (stopRequested,
  // for a stop signal); never when null.
  bool (*stopRequested)() = nullptr;
  TextSink* trace = nullptr;
  TextSink* recording = nullptr;
  std::vector<Screenshot> screenshots;
  // Hears the picture of every poll's frame (Run::followPictures).
  Run::SeePicture pictures;
  // Hears the number of every poll taken, once its key is recorded.
  std::function<void(const Run& run, std::int64_t poll)> polled;
  // Hears the game event by event, after the trace and the recording.
  GameWatcher* watcher = nullptr;
  // Sees the run once the game has ended, however it ended (the screen as the game left it),
  // before the screenshots still waiting are taken.
  std::function<void(const Run& run)> ended;
};

struct PlayedGame {
  enum class Stop { None, Fault, OutputLost, Failure };
  std::optional<GameResult> result;  // when the game ended as games do
  Stop stop = Stop::None;
  std::optional<Fault> fault;  // the fault that stopped it
  std::string problem;         // the line to report: a fault's message, or "walkerhunt: why"
  // False when the recording could not take its first line: nothing was played then.
  bool started = false;
  GameResult sofar;       // the kills and frames at the last key read, also after a fault
  std::string speedLine;  // the line typed at the speed prompt (empty before it)
  std::int64_t polls = 0;  // the polls taken
};

// Plays one game on `frontEnd` from start-up to its end. Screenshots still waiting when the
// game ended or faulted are taken from the screen as it stands; a failure saves none.
PlayedGame playGame(FrontEnd& frontEnd, const SessionOptions& options);

}  // namespace wh
