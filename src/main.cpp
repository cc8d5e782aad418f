// walkerhunt: the command line, the choice of front end, and the ways out of the program.
#include <unistd.h>

#include <charconv>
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
#include "platform/frontend_options.hpp"
#include "platform/headless/headless_front_end.hpp"
#include "platform/headless/script.hpp"
#include "platform/png.hpp"
#include "platform/program_end.hpp"
#include "platform/sdl/sdl_front_end.hpp"
#include "platform/services.hpp"
#include "platform/terminal/terminal_front_end.hpp"

namespace {

constexpr const char* kUsage =
    "usage: walkerhunt [--window | --terminal] [--scale N] [--square-pixels] [--mute]\n"
    "                  [--record FILE]\n"
    "       walkerhunt --headless --script FILE [--trace FILE] [--screenshot N:FILE.png]...\n"
    "                  [--record FILE]\n";

enum class Mode { Automatic, Window, Terminal, Headless };

struct Screenshot {
  std::int64_t poll;
  std::string path;
};

struct Options {
  Mode mode = Mode::Automatic;
  wh::FrontEndOptions frontEnd;
  std::string script, trace, record;
  std::vector<Screenshot> screenshots;
};

[[noreturn]] void usageError(const std::string& what) {
  std::cerr << "walkerhunt: " << what << '\n' << kUsage;
  std::exit(2);
}

std::optional<long long> parseWhole(std::string_view text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  auto value = [&](int& i) -> std::string {
    if (i + 1 >= argc) usageError(std::string(argv[i]) + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg == "--headless") {
      options.mode = Mode::Headless;
    } else if (arg == "--window") {
      options.mode = Mode::Window;
    } else if (arg == "--terminal") {
      options.mode = Mode::Terminal;
    } else if (arg == "--script") {
      options.script = value(i);
    } else if (arg == "--trace") {
      options.trace = value(i);
    } else if (arg == "--record") {
      options.record = value(i);
    } else if (arg == "--mute") {
      options.frontEnd.mute = true;
    } else if (arg == "--square-pixels") {
      options.frontEnd.squarePixels = true;
    } else if (arg == "--scale") {
      auto n = parseWhole(value(i));
      if (!n || *n < 1 || *n > 16) usageError("--scale takes a whole number from 1 to 16");
      options.frontEnd.scale = static_cast<int>(*n);
    } else if (arg == "--screenshot") {
      const std::string request = value(i);
      const auto colon = request.find(':');
      auto n = colon == std::string::npos ? std::nullopt : parseWhole(request.substr(0, colon));
      if (!n || *n < 1 || colon + 1 >= request.size())
        usageError("--screenshot takes N:FILE.png with N a poll number from 1");
      options.screenshots.push_back({*n, request.substr(colon + 1)});
    } else {
      usageError("unknown option " + arg);
    }
  }
  if (options.mode == Mode::Headless && options.script.empty())
    usageError("--headless needs --script FILE");
  if (options.mode != Mode::Headless && (!options.script.empty() || !options.trace.empty() ||
                                         !options.screenshots.empty()))
    usageError("--script, --trace and --screenshot need --headless");
  return options;
}

std::unique_ptr<wh::FrontEnd> openFrontEnd(const Options& options, const wh::Script* script) {
  switch (options.mode) {
    case Mode::Headless:
      return std::make_unique<wh::HeadlessFrontEnd>(*script);
    case Mode::Window:
      return wh::makeSdlFrontEnd(options.frontEnd);
    case Mode::Terminal:
      return wh::makeTerminalFrontEnd(options.frontEnd);
    case Mode::Automatic:
      if (wh::sdlDisplayAvailable()) return wh::makeSdlFrontEnd(options.frontEnd);
      if (wh::terminalAvailable()) return wh::makeTerminalFrontEnd(options.frontEnd);
      throw wh::Fault{5, "setGraphicsMode: no display (DISPLAY is not set) and no terminal"};
  }
  return nullptr;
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
  const Options options = parseOptions(argc, argv);

  std::optional<wh::Script> script;
  if (options.mode == Mode::Headless) {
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
    frontEnd = openFrontEnd(options, script ? &*script : nullptr);
  } catch (const wh::Fault& fault) {
    std::cerr << fault.message() << '\n';
    return 1;
  }

  auto services = std::make_unique<wh::Services>(*frontEnd);
  if (script && script->polls) services->setPollLimit(*script->polls);
  if (recordFile.is_open()) services->setRecorder(&recordFile);
  for (const auto& shot : options.screenshots) {
    services->requestScreenshot(shot.poll, [path = shot.path](const wh::Framebuffer& picture) {
      wh::writePng(picture, path);
    });
  }
  std::optional<wh::TraceWriter> trace;
  if (traceFile.is_open()) trace.emplace(traceFile);

  // A screenshot asked for the frame in which the program ended is taken as the frame stood.
  const auto saveScreenshots = [&] {
    try {
      services->savePendingScreenshots();
    } catch (const std::exception& error) {
      std::cerr << "walkerhunt: " << error.what() << '\n';
    }
  };

  auto world = std::make_unique<wh::World>();
  try {
    wh::runGame(*world, *services, trace ? &*trace : nullptr);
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
