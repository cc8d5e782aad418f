#pragma once
// One game after another on a display, the same in the window, the terminal and the page: the
// player's game, with the line typed at the last game's speed prompt typed ahead at this one's,
// or a recording watched under the player's ReplayControls, where a jump back or a start over
// is a new run of it; then the game kept and its end shown. What a way of playing does its own
// way (where the recording goes, where games are kept, how the end is shown and another game
// asked for) it gives through SessionHooks.
#include <optional>
#include <string>

#include "frontends/shared/end_screen.hpp"
#include "frontends/shared/watched_replay.hpp"
#include "machine/frontend.hpp"
#include "run/game_result.hpp"
#include "run/kept_games.hpp"
#include "run/play_game.hpp"
#include "run/replay_seek.hpp"
#include "run/script.hpp"

namespace wh {

class SessionHooks {
 public:
  // A game to play: on `frontEnd`, watching `replay`, or the player's own when that is null.
  struct Game {
    FrontEnd* frontEnd = nullptr;
    const Script* replay = nullptr;
  };

  virtual ~SessionHooks() = default;

  // The next game; nothing ends the session.
  virtual std::optional<Game> nextGame() = 0;
  // Adds to `session` what this way of playing gives a run: where its recording and trace go,
  // what hears its polls, what stops it. `watching` is the watched replay, for each run of it;
  // null for the player's game.
  virtual void prepareRun(SessionOptions& session, const WatchedReplay* watching) = 0;
  // A run played to its end (not one that a jump back ended): its outputs are finished here.
  // Returns what the game came to for its end, nothing when it did not end as games do; a
  // fault of the game's own that ended it may be said in `fault`.
  virtual std::optional<GameResult> runEnded(const PlayedGame& played, std::string& fault) = 0;
  // The player's game, started and ended: kept when the player keeps games, and the player's
  // record then; nothing when it is not kept.
  virtual std::optional<KeptRecord> keep() = 0;
  // Shows how the game ended (`result` as runEnded took it) and says whether another follows.
  virtual EndChoice afterGame(const PlayedGame& played, const std::optional<GameResult>& result,
                              EndReport& report) = 0;
  // Hears every poll of a watched recording played unseen to find its length; none when empty.
  virtual WhilePlaying whileReading() { return {}; }

 protected:
  SessionHooks() = default;
  SessionHooks(const SessionHooks&) = default;
  SessionHooks& operator=(const SessionHooks&) = default;
};

// Plays games until nextGame has none or afterGame says Quit.
void playSession(SessionHooks& hooks);

}  // namespace wh
