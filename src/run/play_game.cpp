/*
 * Sets up a Run from the session's options, plays one game on it and gathers the outcome. The
 * input, the limits and the hooks are in place before the recording starts, and the recording
 * before the first move. What goes wrong while playing comes back as a stop and a line to report,
 * and the kills, frames and polls reached are filled in all the same.
 */
#include "run/play_game.hpp"

#include <exception>
#include <memory>

#include "system/text_sink.hpp"
#include "system/user_messages.hpp"

namespace wh {
namespace {

// Plays the game, telling a fault of the game from an output lost and from any other failure.
void play(Run& run, World& world, PlayedGame& played) {
  // OutputError is itself a std::exception, so its handler has to come before the general one. The
  // result is set only when run.play returns.
  try {
    played.result = run.play(world);
  } catch (const Fault& fault) {
    played.stop = PlayedGame::Stop::Fault;
    played.fault = fault;
    played.problem = fault.message();
  } catch (const OutputError& error) {
    played.stop = PlayedGame::Stop::OutputLost;
    played.problem = messageLine(error.what());
  } catch (const std::exception& error) {
    played.stop = PlayedGame::Stop::Failure;
    played.problem = messageLine(failureReason(error));
  }
}

}  // namespace

PlayedGame playGame(FrontEnd& frontEnd, const SessionOptions& options) {
  auto run = std::make_unique<Run>(frontEnd);
  if (options.script != nullptr)
    run->feed(*options.script);
  else
    run->typeAhead(options.typedAhead);
  if (options.pollLimit >= 0) {
    const auto& scripted = options.script != nullptr ? options.script->polls : std::nullopt;
    // The smaller limit wins: with an option of 1000, a script's 500 stops the game at 500 and its
    // 2000 at 1000.
    run->limitPolls(scripted && *scripted < options.pollLimit ? *scripted : options.pollLimit);
  }
  run->stopWhen(options.stopRequested);
  for (const auto& shot : options.screenshots) run->requestScreenshot(shot.poll, shot.save);
  if (options.pictures) run->followPictures(options.pictures);
  if (options.trace != nullptr) run->trace(options.trace);
  if (options.polled) run->followPolls([&run = *run, &polled = options.polled](std::int64_t poll) { polled(run, poll); });
  run->watch(options.watcher);

  PlayedGame played;
  try {
    if (options.recording != nullptr) run->record(options.recording);
  } catch (const std::exception& error) {
    played.stop = PlayedGame::Stop::OutputLost;
    played.problem = messageLine(error.what());
    return played;
  }
  played.started = true;
  // Held until the return, so that a world made here is still alive for the ended hook and the
  // waiting screenshots.
  std::unique_ptr<World> fresh;
  if (options.world == nullptr) fresh = std::make_unique<World>();
  play(*run, options.world != nullptr ? *options.world : *fresh, played);
  played.sofar = run->result();
  played.speedLine = run->speedLine();
  played.polls = run->services().pollCount();
  if (options.ended) options.ended(*run);
  if (played.result || played.stop == PlayedGame::Stop::Fault) run->savePendingScreenshots();
  return played;
}

}  // namespace wh
