// walkerhunt: the command line, the files of the run checked, and the way of playing chosen.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/launch.hpp"
#include "app/open_front_end.hpp"
#include "app/run_files.hpp"
#include "app/keeping.hpp"
#include "app/settings_file.hpp"
#include "app/user_folders.hpp"
#include "system/output_file.hpp"
#include "system/stop_signals.hpp"
#include "system/user_messages.hpp"

namespace {

// A standard stream the program was started without (2>&-) is opened on /dev/null, so that
// no file of the run takes its number and gets the messages meant for it.
void openMissingStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened > fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

// The text of --help or --version on standard output, and the program's end.
[[noreturn]] void printAndExit(std::string_view text) {
  if (const int error = wh::writeAll(STDOUT_FILENO, text)) {
    wh::tellUser(std::string("write error: ") + std::strerror(error));
    throw wh::EarlyExit(wh::kFaulted);
  }
  throw wh::EarlyExit(wh::kEnded);
}

// The settings file's choices, its problems said on standard error (`dropped` when one could
// not be); --help reads them for the keys it shows. A headless run, which replays exactly what
// its script says, reads none.
wh::CommandLine settingsFor(const wh::CommandLine& line, bool& dropped) {
  wh::CommandLine settings;
  if (line.version || line.frontEnd == wh::FrontEndChoice::Headless) return settings;
  const std::string path = line.config.empty()
                               ? wh::usualSettingsPath([](const char* name) { return std::getenv(name); })
                               : line.config;
  if (path.empty()) return settings;
  for (const auto& problem : wh::readSettings(path, !line.config.empty(), settings))
    if (!wh::sayLine(problem)) dropped = true;
  return settings;
}

// Parses the command line over the settings file, and the environment; prints --help or
// --version, or a bad argument's one line, and ends (EarlyExit, status 0 or 2). `dropped` when
// a line about the settings could not be said.
wh::CommandLine parseOrExit(int argc, char** argv, bool& dropped) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  wh::CommandLine line;
  try {
    line = wh::parseCommandLine(arguments);
    line = wh::parseCommandLine(arguments, settingsFor(line, dropped));
  } catch (const wh::UsageError& error) {
    wh::tellUser(error.what());
    wh::sayLine("Try 'walkerhunt --help' for more information.");
    throw wh::EarlyExit(wh::kUnusable);
  }
  if (line.help) printAndExit(wh::helpText(line.frontEndOptions.keys, line.frontEndOptions.pad));
  if (line.version) printAndExit("walkerhunt " WALKERHUNT_VERSION "\n");
  wh::readEnvironment(line, [](const char* name) { return std::getenv(name); });
  const auto kept = wh::usualKeptGamesFolder([](const char* name) { return std::getenv(name); });
  line.keptGames = kept.path;
  line.noKeptGames = kept.why;
  return line;
}

// The kept game that --replay-last or --replay-best watches, its notes said, the files of the
// run checked, and the front end settled (the player's keys it cannot see said); or the line
// of what cannot be used, and EarlyExit with status 2.
void prepareOrExit(wh::CommandLine& options, bool& dropped) {
  std::vector<std::string> notes;
  try {
    wh::chooseKeptReplay(options, notes);
  } catch (const std::runtime_error& error) {
    for (const auto& note : notes) wh::sayLine(note);
    wh::exitUnusable(error.what());
  }
  for (const auto& note : notes)
    if (!wh::sayLine(note)) dropped = true;
  try {
    wh::checkRunFiles(options);
  } catch (const wh::RunFileError& error) {
    wh::exitUnusable(error.what());
  }
  for (const auto& line : wh::settleFrontEnd(options))
    if (!wh::sayLine(line)) dropped = true;
}

}  // namespace

// Every way the launch ends before its game, as every other end, comes back here.
int main(int argc, char** argv) {
  openMissingStandardStreams();
  bool dropped = false;  // a line said before the game could not be written
  try {
    wh::CommandLine options = parseOrExit(argc, argv, dropped);
    // From here on a signal ends the run in order: its outputs put in place, the display given
    // back. (A trace or recording read through a pipe that closes early is a write error.)
    const wh::StopSignals signals;
    prepareOrExit(options, dropped);
    const int status = options.frontEnd == wh::FrontEndChoice::Headless
                           ? wh::playHeadless(options)
                           : wh::playInWindowOrTerminal(options);
    return dropped && status == wh::kEnded ? wh::kOutputLost : status;
  } catch (const wh::EarlyExit& exit) {
    return exit.status;
  } catch (const std::exception& failure) {
    // Out of memory reading a script, or another failure of the system before or after the
    // game, which the game's own end would have said: the outputs' temporary files are gone
    // with the unwinding.
    wh::tellUser(wh::failureReason(failure));
    return wh::kFailed;
  }
}
