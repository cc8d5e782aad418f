/*
 * Turns what goes wrong in a launch into lines for the user and one exit status. Trouble with an
 * input or output before play throws EarlyExit with its status. Once a game has run, resultOf
 * reports into an Outcome, whose finish says the lines and settles the status.
 */
#include "app/launch.hpp"

#include "system/stop_signals.hpp"
#include "system/text_file.hpp"

namespace wh {

void Outcome::report(int code, const std::string& line) {
  // A lost output gives way to a later code, but any other code stays: kOutputLost then kFaulted
  // ends as kFaulted, and so does the reverse.
  if (status == kEnded || status == kOutputLost) status = code;
  problems.push_back(line);
}

int Outcome::finish() const {
  bool said = !messageDropped;
  // sayLine comes before && so that each line is still tried after one has failed.
  for (const auto& line : problems) said = sayLine(line) && said;
  return !said && status == kEnded ? kOutputLost : status;
}

void exitUnusable(const std::string& message) {
  tellUser(message);  // the status says the launch failed, whether or not this is read
  throw EarlyExit{kUnusable};
}

std::string stoppedLine(int signal, std::int64_t poll) {
  return messageLine("stopped by " + signalName(signal) + " after poll " + std::to_string(poll));
}

Script readScriptOrExit(const std::string& path, bool headless) {
  try {
    return readScriptFile(path);
  } catch (const ReadStopped& stopped) {
    // Ended as the signal ends a game, before its first poll.
    if (!headless) throw EarlyExit{kEnded};
    sayLine(stoppedLine(stopped.signal, 0));  // the status says it, whether or not this is read
    // SIGINT, signal 2, gives 130.
    throw EarlyExit{128 + stopped.signal};
  } catch (const ScriptError& error) {
    exitUnusable(path + ": " + error.what());
  } catch (const std::runtime_error& error) {
    exitUnusable(error.what());
  }
}

std::unique_ptr<OutputFile> openOutputOrExit(const std::string& what, const std::string& path) {
  if (path.empty()) return nullptr;
  try {
    return std::make_unique<OutputFile>(what, path);
  } catch (const OutputError& error) {
    exitUnusable(error.what());
  }
}

std::optional<GameResult> resultOf(const PlayedGame& played, Outcome& outcome, std::string* fault) {
  switch (played.stop) {
    case PlayedGame::Stop::None:
      return played.result;
    case PlayedGame::Stop::Fault:
      // Such a fault leaves the status alone: the caller gets its text and the result so far, and
      // must set the status itself.
      if (fault != nullptr && !played.fault->fromMachine) {
        *fault = played.problem;
        return played.sofar;
      }
      outcome.report(kFaulted, played.problem);
      break;
    case PlayedGame::Stop::OutputLost:
      outcome.report(kOutputLost, played.problem);
      break;
    case PlayedGame::Stop::Failure:
      outcome.report(kFailed, played.problem);
      break;
  }
  return std::nullopt;
}

}  // namespace wh
