// walkerhunt: the command line, the choice of front end, and the ways out of the program.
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
#include "platform/headless/script.hpp"
#include "platform/output_file.hpp"
#include "platform/png.hpp"
#include "platform/program_end.hpp"
#include "platform/run.hpp"
#include "platform/run_files.hpp"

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

  std::optional<wh::Script> script;
  if (options.frontEnd == FrontEndChoice::Headless) {
    try {
      script = wh::readScriptFile(options.script);
    } catch (const wh::ScriptError& error) {
      unusable(options.script + ": " + error.what());
    } catch (const std::runtime_error& error) {
      unusable(error.what());
    }
  }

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
    frontEnd = wh::openFrontEnd(options, script ? &*script : nullptr);
  } catch (const wh::Fault& fault) {
    std::cerr << fault.message() << '\n';
    return kFaulted;
  }

  auto run = std::make_unique<wh::Run>(*frontEnd, options.spinPause);
  const bool defaultLimit = script && !script->polls;
  if (script) run->limitPolls(script->polls.value_or(kDefaultHeadlessPolls));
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

  int status = kEnded;
  std::vector<std::string> problems;  // each a line for standard error, after the restore
  const auto report = [&](int code, const std::string& line) {
    if (status == kEnded || status == kOutputLost) status = code;
    problems.push_back(line);
  };
  auto world = std::make_unique<wh::World>();
  try {
    wh::runGame(*world, run->services(), trace ? &*trace : nullptr);
  } catch (const wh::ProgramEnd& end) {
    run->ended(end.kind);
    if (end.kind == wh::EndKind::Limit && defaultLimit)
      problems.push_back("walkerhunt: the replay reached the limit of " +
                         std::to_string(kDefaultHeadlessPolls) + " polls and stopped");
  } catch (const wh::Fault& fault) {
    run->ended(wh::EndKind::Normal);
    report(kFaulted, fault.message());
  } catch (const wh::OutputError& error) {
    report(kOutputLost, std::string("walkerhunt: ") + error.what());
  } catch (const std::exception& error) {
    report(kFailed, std::string("walkerhunt: ") + error.what());
  }
  frontEnd->finish();

  // A screenshot asked for the frame in which the program ended is taken as the frame stood;
  // then every output goes under its name, what a fault cut short included.
  const auto keep = [&](auto&& step) {
    try {
      step();
    } catch (const std::exception& error) {
      report(kOutputLost, std::string("walkerhunt: ") + error.what());
    }
  };
  keep([&] { run->savePendingScreenshots(); });
  for (auto* file : {recordFile.get(), traceFile.get()})
    if (file != nullptr) keep([&] { file->commit(); });
  for (std::size_t i = 0; i < options.screenshots.size(); ++i)
    if (!taken[i])
      report(kOutputLost, "walkerhunt: no screenshot " + options.screenshots[i].path + ": the run ended before poll " +
                              std::to_string(options.screenshots[i].poll));
  for (const auto& line : problems) std::cerr << line << '\n';
  return status;
}
