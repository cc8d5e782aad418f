// walkerhunt in a browser page: one game after another, each with its recording for the
// page's "Save replay" and "Share" buttons, and between games a word of what happened (with
// the player's best and the games played, when games are kept in the browser). Each
// game after the first starts with the last answer typed at its prompt, as in the window and
// the terminal. A replay from a file, a link or a kept game is watched as --replay plays it,
// under the same keys: Space pauses, Right and Left step, Up and Down set the rate, Home starts
// over, Esc ends the watching.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/shared/end_screen.hpp"
#include "frontends/shared/session_loop.hpp"
#include "frontends/shared/watched_replay.hpp"
#include "run/kept_games.hpp"
#include "run/play_game.hpp"
#include "run/replay_seek.hpp"
#include "run/script.hpp"
#include "frontends/web/page.hpp"
#include "frontends/web/page_text.hpp"
#include "frontends/web/web_front_end.hpp"

namespace {

// The frame log's lines go to the page (window.walkerhuntFrameLog) on standard output.
constexpr const char* kFrameLogToPage = "-";
// Between games the page wakes the game for every key; this bounds a wait regardless.
constexpr double kLongestWait = 1.0;
// A replay's length found in more polls than this (a few tens of milliseconds) is said.
constexpr int kPollsBeforeSaying = 5000;

// What happened, in the words of the window's and the terminal's end screen: its lines but
// "Replay" over them and the choice under them ("You left the battle, Kills: 3").
std::string endOfGame(const wh::EndReport& report) {
  const std::vector<wh::EndLine> lines = wh::endLines(report);
  std::string text;
  for (std::size_t i = report.replay ? 1 : 0; i + 1 < lines.size(); ++i)
    text += (text.empty() ? "" : ", ") + lines[i].text;
  return text;
}

// Whether the recording `script` runs past the longest a game can be.
bool longerThanAGame(const wh::Script& script) {
  if (script.polls && *script.polls > wh::kMostPolls) return true;
  return std::any_of(script.keys.begin(), script.keys.end(),
                     [](const auto& key) { return key.first > wh::kMostPolls; });
}

// Waits for a key typed after the game ended (the pause button is none), or a replay to
// watch; the keys of the game's last moments are dropped.
void waitForNewKey() {
  wh::web::dropPageKeys();
  for (;;) {
    if (const auto key = wh::web::takePageKey()) {
      if (!key->pause) return;
    } else {
      wh::web::waitOnPage(kLongestWait);
    }
  }
}

// The page's ways around the session's games, for as long as the page is open: each game on
// a front end of its own; a run's recording and trace (when `traced`) on the page's channels,
// which start empty for each; the games kept in the browser's storage; the end said on the
// page until a new key. A replay from a file, a link or a kept game is watched next when
// there is one.
class PageGames final : public wh::SessionHooks {
 public:
  PageGames(bool traced, bool frameLogged) : traced_(traced), frameLogged_(frameLogged) {}

  std::optional<Game> nextGame() override {
    for (;;) {
      watched_.reset();
      std::string message;
      const std::optional<std::string> replay = wh::web::takeWatchedGame();
      try {
        wh::web::BrowserTurns turns;
        turns.given();
        if (replay) watched_ = wh::parseScriptText(*replay, [&turns] { turns.give(); });
        if (watched_ && longerThanAGame(*watched_)) {
          watched_.reset();
          message = "This replay cannot be watched: it is longer than a game can be (" +
                    std::to_string(wh::kMostPolls) + " frames)";
        }
      } catch (const wh::ScriptError& error) {
        message = std::string("This replay cannot be watched: ") + error.what();
      }
      if (!replay || watched_) {
        wh::web::startedOnPage();
        page_ = wh::web::makeFrontEnd(frameLogged_ ? kFrameLogToPage : "");
        return Game{page_.get(), watched_ ? &*watched_ : nullptr};
      }
      wh::web::endedOnPage(message, "");
      waitForNewKey();
    }
  }

  // The page hears of each poll, but for those of a watched replay's run unseen to the frame
  // it plays on from.
  void prepareRun(wh::SessionOptions& session, const wh::WatchedReplay* watching) override {
    recording_.emplace("recording");
    session.recording = &*recording_;
    // A replay saved mid-game ends as the recording would if the game were cut short there.
    session.polled = [watching](const wh::Run& run, std::int64_t poll) {
      if (watching == nullptr || !watching->forwarding()) wh::web::pollTaken(poll, run.cutShortLines());
    };
    if (traced_) {
      trace_.emplace("trace");
      session.trace = &*trace_;
    }
  }

  std::optional<wh::GameResult> runEnded(const wh::PlayedGame& played, std::string&) override {
    recording_->flush();
    if (trace_) trace_->flush();
    recording_.reset();
    trace_.reset();
    return played.result;
  }

  // Kept in the browser's storage when the player keeps games there, as the window and the
  // terminal keep theirs: the last 50 and the best 10 at each speed stay.
  std::optional<wh::KeptRecord> keep() override {
    const auto kept = wh::web::keepOnPage();
    if (!kept) return std::nullopt;
    std::vector<wh::KeptGame> games;
    for (const auto& game : *kept)
      if (auto parsed = wh::keptGameFrom(game.number, game.text)) games.push_back(std::move(*parsed));
    for (const auto& old : wh::takeGamesNotKept(games)) wh::web::forgetKeptOnPage(old.number);
    return wh::recordOf(games);
  }

  // The end's message, and under it, when the game was kept, the player's record ("Best: 5
  // kills in 2:31 at speed 1" and "Games played: 42", a line each); then another game.
  wh::EndChoice afterGame(const wh::PlayedGame& played, const std::optional<wh::GameResult>& result,
                          wh::EndReport& report) override {
    wh::EndReport said = report;
    said.record.reset();
    const std::string message = result ? (report.replay ? "Replay: " : "") + endOfGame(said) : played.problem;
    page_->finish();
    page_.reset();
    const std::string record =
        report.record ? wh::endBestLine(*report.record) + "\n" + wh::endPlayedLine(*report.record) : "";
    wh::web::endedOnPage(message, record);
    waitForNewKey();
    return wh::EndChoice::Again;
  }

  // A long replay's length found says so in the page's title meanwhile, until its first
  // frame's status.
  wh::WhilePlaying whileReading() override {
    return [page = page_.get(), polls = 0]() mutable {
      if (++polls == kPollsBeforeSaying) wh::web::noteOnPage("reading the replay");
      page->busy();
    };
  }

 private:
  bool traced_;
  bool frameLogged_;
  std::optional<wh::Script> watched_;
  std::unique_ptr<wh::FrontEnd> page_;
  std::optional<wh::web::PageText> recording_;
  std::optional<wh::web::PageText> trace_;
};

}  // namespace

int main() {
  PageGames games(wh::web::pageAsks("trace"), wh::web::pageAsks("frame-log"));
  wh::playSession(games);
}
