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

#include "app/keeping.hpp"
#include "run/replay_seek.hpp"
#include "frontends/shared/end_screen.hpp"
#include "frontends/shared/watched_replay.hpp"
#include "machine/program_end.hpp"
#include "run/kept_games.hpp"
#include "run/play_game.hpp"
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

// One run of a game on `frontEnd`, its recording and trace (when `traced`) on the page's
// channels, which start empty. The page hears of each poll, but for those of a watched
// replay's run unseen to the frame it plays on from.
wh::PlayedGame playOnPage(wh::FrontEnd& frontEnd, bool traced, const std::string& speedLine,
                          const wh::Script* watched, const wh::WatchedReplay* watching = nullptr) {
  wh::web::PageText recording("recording");
  wh::SessionOptions session;
  session.script = watched;
  session.typedAhead = speedLine;
  session.recording = &recording;
  // A replay saved mid-game ends as the recording would if the game were cut short there.
  session.polled = [watching](const wh::Run& run, std::int64_t poll) {
    if (watching == nullptr || !watching->forwarding()) wh::web::pollTaken(poll, run.cutShortLines());
  };
  std::optional<wh::web::PageText> traceText;
  if (traced) {
    traceText.emplace("trace");
    session.trace = &*traceText;
  }
  wh::PlayedGame played = wh::playGame(frontEnd, session);
  recording.flush();
  if (traceText) traceText->flush();
  return played;
}

// The replay `watched` under the player's controls: a jump back or a start over is a new run
// of it, its recording and trace in place of the last run's. Its length is found first by
// playing it unseen (to the headless limit for one written by hand that never ends), the
// browser having its turn meanwhile.
// Esc that stops the watching goes into `report` with what the recorded game came to.
wh::PlayedGame watchOnPage(wh::FrontEnd& page, bool traced, const wh::Script& watched,
                           wh::EndReport& report) {
  // A long one says so in the page's title meanwhile, until its first frame's status.
  const wh::WholeGame whole = wh::wholeGame(watched, [&page, polls = 0]() mutable {
    if (++polls == kPollsBeforeSaying) wh::web::noteOnPage("reading the replay");
    page.busy();
  });
  wh::ReplayControls controls(whole.polls);
  std::int64_t from = 0;
  for (;;) {
    try {
      wh::WatchedReplay replay(page, watched, controls, from);
      wh::PlayedGame played = playOnPage(replay, traced, "", &watched, &replay);
      report.stopped = controls.stopped();
      if (report.stopped) report.recorded = whole.result;
      return played;
    } catch (const wh::ReplayRestart& restart) {
      from = restart.poll;
    }
  }
}

// Whether the recording `script` runs past the longest a game can be.
bool longerThanAGame(const wh::Script& script) {
  if (script.polls && *script.polls > wh::kMostPolls) return true;
  return std::any_of(script.keys.begin(), script.keys.end(),
                     [](const auto& key) { return key.first > wh::kMostPolls; });
}

// One game from the speed prompt to its end: the player's, with `speedLine` typed at the
// prompt, which then becomes the line the prompt took; or the replay `watched`, which the
// player only watches. Returns what the page says about the game.
std::string playOneGame(bool traced, bool frameLogged, std::string& speedLine,
                        const wh::Script* watched) {
  auto page = wh::web::makeFrontEnd(frameLogged ? kFrameLogToPage : "");
  wh::EndReport report{.replay = watched != nullptr};
  const wh::PlayedGame played = watched != nullptr ? watchOnPage(*page, traced, *watched, report)
                                                   : playOnPage(*page, traced, speedLine, nullptr);
  if (played.result) report.game = *played.result;
  const std::string message =
      played.result ? (watched != nullptr ? "Replay: " : "") + endOfGame(report) : played.problem;
  page->finish();
  if (watched == nullptr) speedLine = played.speedLine;
  return message;
}

// Keeps the game just played in the browser's storage, when the player keeps games there, as
// the window and the terminal keep theirs: the last 50 and the best 10 at each speed stay.
// Returns the player's record for the end's message ("Best: 5 kills in 2:31 at speed 1" and
// "Games played: 42", a line each), or nothing when the game was not kept.
std::string keepOnPage() {
  const auto kept = wh::web::keepOnPage();
  if (!kept) return "";
  std::vector<wh::KeptGame> games;
  for (const auto& game : *kept)
    if (auto parsed = wh::keptGameFrom(game.number, game.text)) games.push_back(std::move(*parsed));
  for (const auto& old : wh::takeGamesNotKept(games)) wh::web::forgetKeptOnPage(old.number);
  const auto record = wh::recordOf(games);
  return record ? wh::endBestLine(*record) + "\n" + wh::endPlayedLine(*record) : "";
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

}  // namespace

int main() {
  const bool traced = wh::web::pageAsks("trace");
  const bool frameLogged = wh::web::pageAsks("frame-log");
  std::string speedLine;
  for (;;) {
    std::optional<wh::Script> watched;
    std::string message;
    std::string record;
    const std::optional<std::string> replay = wh::web::takeWatchedGame();
    try {
      wh::web::BrowserTurns turns;
      turns.given();
      if (replay) watched = wh::parseScriptText(*replay, [&turns] { turns.give(); });
      if (watched && longerThanAGame(*watched)) {
        watched.reset();
        message = "This replay cannot be watched: it is longer than a game can be (" +
                  std::to_string(wh::kMostPolls) + " frames)";
      }
    } catch (const wh::ScriptError& error) {
      message = std::string("This replay cannot be watched: ") + error.what();
    }
    if (!replay || watched) {
      wh::web::startedOnPage();
      message = playOneGame(traced, frameLogged, speedLine, watched ? &*watched : nullptr);
      if (!watched) record = keepOnPage();
    }
    wh::web::endedOnPage(message, record);
    waitForNewKey();
  }
}
