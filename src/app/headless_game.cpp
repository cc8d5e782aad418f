// The headless way of playing: the one game of --script, its trace, recording and
// screenshots, and its end.
#include <optional>
#include <string>
#include <vector>

#include "game/trace.hpp"
#include "app/launch.hpp"
#include "run/png.hpp"

namespace wh {
namespace {

// A replay with no `polls` line stops here, so that a game nobody ends (a victory with no
// Esc) cannot run for ever.
constexpr std::int64_t kDefaultHeadlessPolls = 1'000'000;

}  // namespace

int playHeadless(const CommandLine& options) {
  const Script script = readScriptOrExit(options.script);
  // The outputs exist as temporary files beside their names until the run has ended.
  const auto traceFile = openOutputOrExit("the trace", options.trace);
  const auto recordFile = openOutputOrExit("the recording", options.record);
  const auto frontEnd = openFrontEndOrExit(options, &script);

  auto run = std::make_unique<Run>(*frontEnd, options.spinPause);
  run->limitPolls(script.polls.value_or(kDefaultHeadlessPolls));
  if (recordFile) run->record(&recordFile->stream());
  std::vector<bool> taken(options.screenshots.size(), false);
  for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
    run->requestScreenshot(options.screenshots[i].poll,
                           [&taken, i, path = options.screenshots[i].path](const Framebuffer& picture) {
                             writePng(picture, path);
                             taken[i] = true;
                           });
  }
  std::optional<TraceWriter> trace;
  if (traceFile) {
    trace.emplace(traceFile->stream());
    run->logInto(&trace->log());
  }

  Outcome outcome;
  auto world = std::make_unique<World>();
  const auto end = playOneGame(*run, *world, trace ? &*trace : nullptr, outcome);
  if (end == EndKind::Limit && !script.polls)
    outcome.problems.push_back("walkerhunt: the replay reached the limit of " +
                               std::to_string(kDefaultHeadlessPolls) + " polls and stopped");
  frontEnd->finish();

  // A screenshot asked for the frame in which the program ended is taken as the frame stood;
  // then every output goes under its name, what a fault cut short included.
  outcome.keep([&] { run->savePendingScreenshots(); });
  for (auto* file : {recordFile.get(), traceFile.get()})
    if (file != nullptr) outcome.keep([&] { file->commit(); });
  for (std::size_t i = 0; i < options.screenshots.size(); ++i)
    if (!taken[i])
      outcome.report(kOutputLost, "walkerhunt: no screenshot " + options.screenshots[i].path +
                                      ": the run ended before poll " +
                                      std::to_string(options.screenshots[i].poll));
  return outcome.finish();
}

}  // namespace wh
