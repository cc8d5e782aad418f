#include "frontends/shared/session_loop.hpp"

#include <cstdint>

#include "frontends/shared/replay_controls.hpp"

namespace wh {
namespace {

// The recording watched to its end, or to the watcher's Esc: each jump back or start over
// (ReplayRestart) is a new run of it, which runs unseen to the frame to play on from.
PlayedGame watchReplay(SessionHooks& hooks, FrontEnd& frontEnd, const Script& replay,
                       EndReport& report, std::optional<GameResult>& result) {
  const WholeGame whole = wholeGame(replay, hooks.whileReading());
  ReplayControls controls(whole.polls);
  std::int64_t from = 0;
  for (;;) {
    try {
      WatchedReplay watched(frontEnd, replay, controls, from);
      SessionOptions session;
      session.script = &replay;
      hooks.prepareRun(session, &watched);
      PlayedGame played = playGame(watched, session);
      result = hooks.runEnded(played, report.fault);
      report.stopped = controls.stopped();
      if (report.stopped) report.recorded = whole.result;
      return played;
    } catch (const ReplayRestart& restart) {
      from = restart.poll;
    }
  }
}

}  // namespace

void playSession(SessionHooks& hooks) {
  std::string speedLine;  // typed at the last game's speed prompt
  while (const auto game = hooks.nextGame()) {
    EndReport report{.replay = game->replay != nullptr};
    std::optional<GameResult> result;
    PlayedGame played;
    if (game->replay != nullptr) {
      played = watchReplay(hooks, *game->frontEnd, *game->replay, report, result);
    } else {
      SessionOptions session;
      session.typedAhead = speedLine;
      hooks.prepareRun(session, nullptr);
      played = playGame(*game->frontEnd, session);
      result = hooks.runEnded(played, report.fault);
      if (played.started) {
        report.record = hooks.keep();
        speedLine = played.speedLine;
      }
    }
    if (result) report.game = *result;
    if (hooks.afterGame(played, result, report) == EndChoice::Quit) return;
  }
}

}  // namespace wh
