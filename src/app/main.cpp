// walkerhunt: the command line, the files of the run checked, and the way of playing chosen.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/launch.hpp"
#include "app/run_files.hpp"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  const wh::CommandLine options = parseOrExit(argc, argv);
  // A trace or recording read through a pipe that closes early is a write error to report,
  // not a silent death.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    try {
      wh::checkRunFiles(options);
    } catch (const wh::RunFileError& error) {
      wh::unusable(error.what());
    }
    if (options.frontEnd == wh::FrontEndChoice::Headless) return wh::playHeadless(options);
    return wh::playInWindowOrTerminal(options);
  } catch (const wh::EarlyExit& exit) {
    return exit.status;
  }
}
