#pragma once
// The screen between games in the window and the terminal: how the game ended, the kills,
// and the choice of another game (Enter) or the end (Esc). Drawn with the game's own text
// on its 320x200 screen, through a Services of its own over the front end.
#include <string>

#include "machine/frontend.hpp"
#include "machine/services.hpp"

namespace wh {

enum class GameOutcome {
  Destroyed,  // the craft broke up
  Victory,    // five kills, the victory sequence left with Esc
  Left,       // Esc in play, or a replay that stopped where its recording did
};

// How a game ended: the victory sequence reached, or the shield gone (the break-up), or else
// the player left.
inline GameOutcome outcomeOf(bool reachedVictory, float shield) {
  if (reachedVictory) return GameOutcome::Victory;
  return shield < 1.0f ? GameOutcome::Destroyed : GameOutcome::Left;
}

struct EndReport {
  GameOutcome outcome = GameOutcome::Left;
  int kills = 0;
  bool replay = false;  // the game was a replay: Enter watches it again
};

// Where the lines stand: text rows of the 40x25 grid, each line centred.
inline constexpr int kEndTitleRow = 9;
inline constexpr int kEndKillsRow = 12;
inline constexpr int kEndChoiceRow = 17;
inline constexpr int kEndReplayRow = 6;  // "Replay", over a replay's end only

// The lines of the screen, as they read.
std::string endTitle(GameOutcome outcome);
std::string endKillsLine(int kills);
std::string endChoiceLine(bool replay);

// The first column that centres `text` on a 40-column row.
int centredColumn(const std::string& text);

// Draws the whole end screen into the services' picture and presents it.
void drawEndScreen(Services& services, const EndReport& report);

enum class EndChoice { Again, Quit };

// Shows the end screen on `frontEnd` and waits for Enter (Again) or Esc (Quit); other keys
// do nothing, and keys typed before the screen came are dropped. Closing the window or a
// stop signal throws ProgramEnd{Closed}, as in play.
EndChoice askAfterGame(FrontEnd& frontEnd, const EndReport& report);

}  // namespace wh
