#include "app/launch.hpp"

#include <iostream>

#include "app/caught_game.hpp"

namespace wh {

void Outcome::report(int code, const std::string& line) {
  if (status == kEnded || status == kOutputLost) status = code;
  problems.push_back(line);
}

int Outcome::finish() const {
  for (const auto& line : problems) std::cerr << line << '\n';
  return status;
}

void exitUnusable(const std::string& message) {
  std::cerr << "walkerhunt: " << message << '\n';
  throw EarlyExit{kUnusable};
}

Script readScriptOrExit(const std::string& path) {
  try {
    return readScriptFile(path);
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

bool startRecording(Run& run, OutputFile* file, Outcome& outcome) {
  if (file == nullptr) return true;
  const int before = outcome.status;
  outcome.catchOutputLost([&] { run.record(&file->stream()); });
  return outcome.status == before;
}

std::optional<GameResult> playOneGame(Run& run, World& world, Outcome& outcome,
                                      std::string* fault) {
  const CaughtGame caught = playCaught(run, world);
  switch (caught.stop) {
    case CaughtGame::Stop::None:
      return caught.result;
    case CaughtGame::Stop::Fault:
      if (fault != nullptr && !caught.fault->fromMachine) {
        *fault = caught.problem;
        return run.result();
      }
      outcome.report(kFaulted, caught.problem);
      break;
    case CaughtGame::Stop::OutputLost:
      outcome.report(kOutputLost, caught.problem);
      break;
    case CaughtGame::Stop::Failure:
      outcome.report(kFailed, caught.problem);
      break;
  }
  return std::nullopt;
}

}  // namespace wh
