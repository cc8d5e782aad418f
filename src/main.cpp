// walkerhunt: the command line, the choice of front end, the games played one after another
// in the window or the terminal, and the ways out of the program.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/run_game.hpp"
#include "game/trace.hpp"
#include "game/world.hpp"
#include "open_front_end.hpp"
#include "platform/command_line.hpp"
#include "platform/end_screen.hpp"
#include "platform/headless/script.hpp"
#include "platform/output_file.hpp"
#include "platform/png.hpp"
#include "platform/program_end.hpp"
#include "platform/replay_front_end.hpp"
#include "platform/run.hpp"
#include "platform/run_files.hpp"
#include "platform/typed_ahead_front_end.hpp"

namespace {

using wh::FrontEndChoice;

// Parses the command line and the environment; prints --help or --version and exits, or a
// bad argument's one line with exit status 2.
wh::CommandLine parseOrExit(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  wh::CommandLine line;
  try {
    line = wh::parseCommandLine(arguments);
  } catch (const wh::UsageError& error) {
    std::cerr << "walkerhunt: " << error.what() << "\nTry 'walkerhunt --help' for more information.\n";
    std::exit(2);
  }
  if (line.help) {
    std::cout << wh::helpText();
    std::exit(std::cout.flush() ? 0 : 1);
  }
  if (line.version) {
    std::cout << "walkerhunt " WALKERHUNT_VERSION "\n";
    std::exit(std::cout.flush() ? 0 : 1);
  }
  wh::readEnvironment(line, [](const char* name) { return std::getenv(name); });
  return line;
}

// The outcome of a run, as the exit status says it (see the README's "Command line").
enum Status { kEnded = 0, kFaulted = 1, kUnusable = 2, kFailed = 3, kOutputLost = 4 };

// A headless replay with no `polls` line stops here, so that a game nobody ends (a victory
// with no Esc) cannot run for ever.
constexpr std::int64_t kDefaultHeadlessPolls = 1'000'000;

[[noreturn]] void unusable(const std::string& message) {
  std::cerr << "walkerhunt: " << message << '\n';
  std::exit(kUnusable);
}

wh::Script readScriptOrExit(const std::string& path) {
  try {
    return wh::readScriptFile(path);
  } catch (const wh::ScriptError& error) {
    unusable(path + ": " + error.what());
  } catch (const std::runtime_error& error) {
    unusable(error.what());
  }
}

// The exit status and the lines for standard error, printed once the display is restored.
struct Outcome {
  int status = kEnded;
  std::vector<std::string> problems;
  // The first failure sets the status; an output lost gives way to a worse one.
  void report(int code, const std::string& line) {
    if (status == kEnded || status == kOutputLost) status = code;
    problems.push_back(line);
  }
  int finish() const {
    for (const auto& line : problems) std::cerr << line << '\n';
    return status;
  }
};

// Runs `step`, turning what it throws into an output lost.
template <typename Step>
void keep(Outcome& outcome, Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    outcome.report(kOutputLost, std::string("walkerhunt: ") + error.what());
  }
}

// The recording of the n-th game of a launch: FILE, then FILE.2, FILE.3, ... A path that is
// no regular file (a pipe, /dev/null) takes every game.
std::string recordingPath(const std::string& path, int game) {
  struct stat info {};
  if (game == 1 || (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))) return path;
  return path + "." + std::to_string(game);
}

// How a game in the window or the terminal ended.
enum class GameEnd { Over, Quit };

// One game in the window or the terminal, from start-up to its end; `speedLine` is typed at
// the prompt before the player's keys, and becomes the line this game's prompt took.
GameEnd playGame(wh::FrontEnd& frontEnd, const wh::CommandLine& options, const wh::Script* replay,
                 wh::OutputFile* recordFile, std::string& speedLine, wh::EndReport& report,
                 Outcome& outcome) {
  std::unique_ptr<wh::FrontEnd> feed;
  if (replay != nullptr)
    feed = std::make_unique<wh::ReplayFrontEnd>(frontEnd, *replay);
  else
    feed = std::make_unique<wh::TypedAheadFrontEnd>(frontEnd, speedLine);
  auto run = std::make_unique<wh::Run>(*feed, options.spinPause);
  if (replay != nullptr && replay->polls) run->limitPolls(*replay->polls);
  if (recordFile != nullptr) run->record(&recordFile->stream());
  auto world = std::make_unique<wh::World>();

  GameEnd end = GameEnd::Quit;
  try {
    wh::runGame(*world, run->services(), nullptr);
  } catch (const wh::ProgramEnd& programEnd) {
    run->ended(programEnd.kind);
    if (programEnd.kind != wh::EndKind::Closed) end = GameEnd::Over;
  } catch (const wh::Fault& fault) {
    run->ended(wh::EndKind::Normal);
    outcome.report(kFaulted, fault.message());
  } catch (const wh::OutputError& error) {
    outcome.report(kOutputLost, std::string("walkerhunt: ") + error.what());
  } catch (const std::exception& error) {
    outcome.report(kFailed, std::string("walkerhunt: ") + error.what());
  }
  if (recordFile != nullptr) keep(outcome, [&] { recordFile->commit(); });
  speedLine = run->speedLine();
  const wh::GameState& state = world->state;
  report.outcome = run->reachedVictory() ? wh::GameOutcome::Victory
                   : state.shield < 1.0f ? wh::GameOutcome::Destroyed
                                         : wh::GameOutcome::Left;
  report.kills = static_cast<int>(state.kills);
  report.replay = replay != nullptr;
  return end;
}

// The window or the terminal: a game, its end screen, and another game for as long as the
// player asks for one; the display is given back only when the player quits.
int playInWindowOrTerminal(const wh::CommandLine& options) {
  std::optional<wh::Script> replay;
  if (!options.replay.empty()) replay = readScriptOrExit(options.replay);
  std::unique_ptr<wh::OutputFile> recordFile;
  try {
    if (!options.record.empty())
      recordFile = std::make_unique<wh::OutputFile>("the recording", options.record);
  } catch (const wh::OutputError& error) {
    unusable(error.what());
  }

  std::unique_ptr<wh::FrontEnd> frontEnd;
  try {
    frontEnd = wh::openFrontEnd(options, nullptr);
  } catch (const wh::Fault& fault) {
    std::cerr << fault.message() << '\n';
    return kFaulted;
  }

  Outcome outcome;
  std::string speedLine;
  for (int game = 1;; ++game) {
    if (game > 1 && !options.record.empty()) {
      try {
        recordFile = std::make_unique<wh::OutputFile>("the recording",
                                                      recordingPath(options.record, game));
      } catch (const wh::OutputError& error) {
        outcome.report(kOutputLost, std::string("walkerhunt: ") + error.what());
        break;
      }
    }
    wh::EndReport report;
    const GameEnd end = playGame(*frontEnd, options, replay ? &*replay : nullptr, recordFile.get(),
                                 speedLine, report, outcome);
    recordFile.reset();
    if (end == GameEnd::Quit || outcome.status != kEnded) break;
    try {
      if (wh::askAfterGame(*frontEnd, report) == wh::EndChoice::Quit) break;
    } catch (const wh::ProgramEnd&) {
      break;
    }
  }
  frontEnd->finish();
  return outcome.finish();
}

}  // namespace

int main(int argc, char** argv) {
  const wh::CommandLine options = parseOrExit(argc, argv);
  // A trace or recording read through a pipe that closes early is a write error to report,
  // not a silent death.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    wh::checkRunFiles(options);
  } catch (const wh::RunFileError& error) {
    unusable(error.what());
  }

  if (options.frontEnd != FrontEndChoice::Headless) return playInWindowOrTerminal(options);
  // Headless: the one game of --script, its outputs, and its end.
  const wh::Script script = readScriptOrExit(options.script);

  // The outputs exist as temporary files beside their names until the run has ended.
  std::unique_ptr<wh::OutputFile> traceFile, recordFile;
  try {
    if (!options.trace.empty())
      traceFile = std::make_unique<wh::OutputFile>("the trace", options.trace);
    if (!options.record.empty())
      recordFile = std::make_unique<wh::OutputFile>("the recording", options.record);
  } catch (const wh::OutputError& error) {
    unusable(error.what());
  }

  std::unique_ptr<wh::FrontEnd> frontEnd;
  try {
    frontEnd = wh::openFrontEnd(options, &script);
  } catch (const wh::Fault& fault) {
    std::cerr << fault.message() << '\n';
    return kFaulted;
  }

  auto run = std::make_unique<wh::Run>(*frontEnd, options.spinPause);
  const bool defaultLimit = !script.polls;
  run->limitPolls(script.polls.value_or(kDefaultHeadlessPolls));
  if (recordFile) run->record(&recordFile->stream());
  std::vector<bool> taken(options.screenshots.size(), false);
  for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
    run->requestScreenshot(options.screenshots[i].poll,
                           [&taken, i, path = options.screenshots[i].path](const wh::Framebuffer& picture) {
                             wh::writePng(picture, path);
                             taken[i] = true;
                           });
  }
  std::optional<wh::TraceWriter> trace;
  if (traceFile) {
    trace.emplace(traceFile->stream());
    run->logInto(&trace->log());
  }

  Outcome outcome;
  auto world = std::make_unique<wh::World>();
  try {
    wh::runGame(*world, run->services(), trace ? &*trace : nullptr);
  } catch (const wh::ProgramEnd& end) {
    run->ended(end.kind);
    if (end.kind == wh::EndKind::Limit && defaultLimit)
      outcome.problems.push_back("walkerhunt: the replay reached the limit of " +
                                 std::to_string(kDefaultHeadlessPolls) + " polls and stopped");
  } catch (const wh::Fault& fault) {
    run->ended(wh::EndKind::Normal);
    outcome.report(kFaulted, fault.message());
  } catch (const wh::OutputError& error) {
    outcome.report(kOutputLost, std::string("walkerhunt: ") + error.what());
  } catch (const std::exception& error) {
    outcome.report(kFailed, std::string("walkerhunt: ") + error.what());
  }
  frontEnd->finish();

  // A screenshot asked for the frame in which the program ended is taken as the frame stood;
  // then every output goes under its name, what a fault cut short included.
  keep(outcome, [&] { run->savePendingScreenshots(); });
  for (auto* file : {recordFile.get(), traceFile.get()})
    if (file != nullptr) keep(outcome, [&] { file->commit(); });
  for (std::size_t i = 0; i < options.screenshots.size(); ++i)
    if (!taken[i])
      outcome.report(kOutputLost, "walkerhunt: no screenshot " + options.screenshots[i].path +
                                      ": the run ended before poll " +
                                      std::to_string(options.screenshots[i].poll));
  return outcome.finish();
}
