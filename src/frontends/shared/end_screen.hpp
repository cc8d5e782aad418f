#pragma once
// The screen between games in the window and the terminal: how the game ended, the kills,
// and the choice of another game (Enter) or the end (Esc). Drawn with the game's own text
// on its 320x200 screen, through a Services of its own over the front end.
#include <cstdint>
#include <optional>
#include <string>

#include "machine/frontend.hpp"
#include "machine/services.hpp"
#include "run/game_result.hpp"

namespace wh {

// The player's record, when games are kept: the best at the game's speed and how many games
// have been played.
struct KeptRecord {
  GameResult best;
  float speed = 1.0f;
  std::int64_t played = 0;
};

struct EndReport {
  GameResult game;
  bool replay = false;  // the game was a replay: Enter watches it again
  std::optional<KeptRecord> record;
  std::string fault = {};  // the fault's "Error N in PLACE" when one ended the game
};

// Where the lines stand: text rows of the 40x25 grid, each line centred.
inline constexpr int kEndTitleRow = 9;
inline constexpr int kEndKillsRow = 12;
inline constexpr int kEndBestRow = 14;    // when games are kept
inline constexpr int kEndPlayedRow = 15;  // when games are kept
inline constexpr int kEndChoiceRow = 17;
inline constexpr int kEndReplayRow = 6;  // "Replay", over a replay's end only

// The lines of the screen, as they read. The title: the battle won, the craft destroyed, or
// else (Esc in play, a replay that stopped where its recording did) the player left.
std::string endTitle(const GameResult& game);
std::string endKillsLine(int kills);
std::string endChoiceLine(bool replay);
// "Best: 5 kills in 2:31 at speed 1" (the time the frames take at that speed), and
// "Games played: 42".
std::string endBestLine(const KeptRecord& record);
std::string endPlayedLine(const KeptRecord& record);
// The title, or the fault's line in its place.
std::string endHeadline(const EndReport& report);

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
