// walkerhunt: the command line, the choice of front end, and the ways out of the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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
#include "platform/png.hpp"
#include "platform/program_end.hpp"
#include "platform/run.hpp"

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

template <typename Stream>
void openOrDie(Stream& stream, const std::string& path, const char* what) {
  stream.open(path);
  if (!stream) {
    std::cerr << "walkerhunt: cannot open " << what << " " << path << '\n';
    std::exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const wh::CommandLine options = parseOrExit(argc, argv);

  std::optional<wh::Script> script;
  if (options.frontEnd == FrontEndChoice::Headless) {
    std::ifstream in;
    openOrDie(in, options.script, "script");
    try {
      script = wh::parseScript(in);
    } catch (const wh::ScriptError& error) {
      std::cerr << "walkerhunt: " << options.script << ": " << error.what() << '\n';
      return 2;
    }
  }

  std::ofstream traceFile, recordFile;
  if (!options.trace.empty()) openOrDie(traceFile, options.trace, "trace file");
  if (!options.record.empty()) openOrDie(recordFile, options.record, "record file");

  std::unique_ptr<wh::FrontEnd> frontEnd;
  try {
    frontEnd = wh::openFrontEnd(options, script ? &*script : nullptr);
  } catch (const wh::Fault& fault) {
    std::cerr << fault.message() << '\n';
    return 1;
  }

  auto run = std::make_unique<wh::Run>(*frontEnd, options.spinPause);
  if (script && script->polls) run->limitPolls(*script->polls);
  if (recordFile.is_open()) run->record(&recordFile);
  for (const auto& shot : options.screenshots) {
    run->requestScreenshot(shot.poll, [path = shot.path](const wh::Framebuffer& picture) {
      wh::writePng(picture, path);
    });
  }
  std::optional<wh::TraceWriter> trace;
  if (traceFile.is_open()) {
    trace.emplace(traceFile);
    run->logInto(&trace->log());
  }

  // A screenshot asked for the frame in which the program ended is taken as the frame stood.
  const auto saveScreenshots = [&] {
    try {
      run->savePendingScreenshots();
    } catch (const std::exception& error) {
      std::cerr << "walkerhunt: " << error.what() << '\n';
    }
  };

  auto world = std::make_unique<wh::World>();
  try {
    wh::runGame(*world, run->services(), trace ? &*trace : nullptr);
  } catch (const wh::ProgramEnd&) {
    frontEnd->finish();
    saveScreenshots();
    return 0;
  } catch (const wh::Fault& fault) {
    frontEnd->finish();
    saveScreenshots();
    std::cerr << fault.message() << '\n';
    return 1;
  } catch (const std::exception& error) {
    frontEnd->finish();
    std::cerr << "walkerhunt: " << error.what() << '\n';
    return 3;
  }
}
