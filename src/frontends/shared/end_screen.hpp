#pragma once
// The screen between games in the window and the terminal: how the game ended, the kills,
// and the choice of another game (Enter) or the end (Esc). Drawn with the game's own text
// on its 320x200 screen, through a Services of its own over the front end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/frontend.hpp"
#include "machine/services.hpp"
#include "run/game_result.hpp"
#include "run/kept_games.hpp"

namespace wh {

struct EndReport {
  GameResult game = {};
  bool replay = false;  // the game was a replay: Enter watches it again
  // A replay the watcher stopped (Esc) before its end, and what its recording's end line says
  // the game came to, when it has one.
  bool stopped = false;
  std::optional<GameResult> recorded = {};
  std::optional<KeptRecord> record = {};
  std::string fault = {};  // the fault's "Error N in PLACE" when one ended the game
  std::string quitKeys = "Esc";  // the keys bound to the end, which quit here
};

// One line of the screen: its text row of the 40x25 grid, where it is centred, and colour.
struct EndLine {
  int row;
  std::string text;
  int colour;
  bool operator==(const EndLine&) const = default;
};

// The screen's lines, top to bottom, each with a text row between it and the next: "Replay"
// over a replay; the title (or the fault's line); the kills; when games are kept the best
// result at the game's speed and the games played, or for a watching stopped early what the
// recording says its game came to ("Recorded: VAZIv destroyed, 5 kills"); the choice.
std::vector<EndLine> endLines(const EndReport& report);

// The lines as they read. The title: the battle won, the craft destroyed, the watching
// stopped, or else (Esc in play, a replay that stopped where its recording did) the player
// left.
std::string endTitle(const GameResult& game);
std::string endKillsLine(int kills);
// "Enter: play again - Esc: quit", with the keys that quit.
std::string endChoiceLine(bool replay, const std::string& quitKeys = "Esc");
// "Best: 5 kills in 2:31 at speed 1" (the time the frames take at that speed), and
// "Games played: 42".
std::string endBestLine(const KeptRecord& record);
std::string endPlayedLine(const KeptRecord& record);
// The title, or the fault's line in its place.
std::string endHeadline(const EndReport& report);
// "1 kill", "5 kills".
std::string killCount(int kills);

// The first column that centres `text` on a 40-column row.
int centredColumn(const std::string& text);

// The screen's lines as words, top to bottom.
ScreenWords endScreenWords(const EndReport& report);

// Draws the whole end screen into the services' picture and presents it.
void drawEndScreen(Services& services, const EndReport& report);

enum class EndChoice { Again, Quit };

// Shows the end screen on `frontEnd` and waits for Enter (Again) or Esc (Quit); other keys
// do nothing, and keys typed before the screen came are dropped. Closing the window or a
// stop signal throws ProgramEnd{Ending::Closed}, as in play.
EndChoice askAfterGame(FrontEnd& frontEnd, const EndReport& report);

}  // namespace wh
