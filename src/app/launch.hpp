#pragma once
// What every way of playing shares: the exit statuses, the lines for standard error kept until
// the display is restored, and the steps of a launch that end it early.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "machine/frontend.hpp"
#include "run/script.hpp"
#include "system/output_file.hpp"
#include "machine/program_end.hpp"
#include "run/play_game.hpp"
#include "system/user_messages.hpp"

namespace wh {

// The outcome of a launch, as the exit status says it (see the README's "Command line").
enum Status { kEnded = 0, kFaulted = 1, kUnusable = 2, kFailed = 3, kOutputLost = 4 };

// The exit status and the lines for standard error, printed once the display is restored.
struct Outcome {
  int status = kEnded;
  std::vector<std::string> problems;
  bool messageDropped = false;  // a line said at once could not be written
  // The first failure sets the status; an output lost gives way to a worse one.
  void report(int code, const std::string& line);
  // A line to say that changes nothing of the status (a game that could not be kept).
  void note(const std::string& line) { problems.push_back(line); }
  // Says the lines; returns the status, an output lost when a line could not be said.
  int finish() const;
  // Runs `step`, taking what it throws for an output lost.
  template <typename Step>
  void catchOutputLost(Step&& step) {
    try {
      step();
    } catch (const std::exception& error) {
      report(kOutputLost, messageLine(error.what()));
    }
  }
};

// A launch that ends before its game starts, its line already said; thrown rather than exited,
// so that the outputs opened so far remove their temporary files.
struct EarlyExit : ControlFlowEnd {
  explicit EarlyExit(int code) : status(code) {}
  int status;
};

// What a run a stop signal ended says: "walkerhunt: stopped by SIGTERM after poll 41".
std::string stoppedLine(int signal, std::int64_t poll);

// A file that cannot be used before anything started: its line, and EarlyExit with status 2.
[[noreturn]] void exitUnusable(const std::string& message);
// The script (or replay) at `path`. A stop signal while a pipe is waited for ends the launch
// as it ends a game of that way of playing: `headless`, with its line and EarlyExit with
// status 128 + the signal; else with EarlyExit with status 0.
Script readScriptOrExit(const std::string& path, bool headless);
std::unique_ptr<OutputFile> openOutputOrExit(const std::string& what, const std::string& path);

// What a game played (playGame) came to, or nothing when a fault or a failure ended it, which
// `outcome` then holds. With `fault`, a fault of the game's own is a game's end like the
// others: its line goes there, and what the game came to is returned (a fault of the machine,
// the display lost, still ends the launch).
std::optional<GameResult> resultOf(const PlayedGame& played, Outcome& outcome, std::string* fault = nullptr);

// The ways of playing, each returning the exit status.
int playHeadless(const CommandLine& options);
int playInWindowOrTerminal(const CommandLine& options);

}  // namespace wh
