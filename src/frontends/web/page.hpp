#pragma once
// What the page around the game provides (page.js): its keys, the canvas, Web Audio, the end
// state and the texts it keeps for the player's buttons and for whoever watches the page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keys.hpp"

namespace wh::web {

// A key typed on the page, or a touch button's: a key of the game's, or the pause key; or
// the sign that a replay waits to be watched (takeWatchedGame).
struct PageKey {
  Key key;              // empty for the pause button and a replay to watch
  bool pause = false;   // the pause button
  bool direct = false;  // a touch button's or a gamepad's key: the game's own, not the keyboard's
  bool watch = false;   // a replay from a file or a link waits: the game stops for it
  double arrived = 0;   // when the page had it: its event's time, in the page's clock's seconds
  bool repeat = false;  // a held key's repeat
};
// The oldest key typed on the page and not yet taken, if any.
std::optional<PageKey> takePageKey();
// The player's keys as the page keeps them: "ACTION = KEY, KEY" a line for each action the
// player bound in its Keys panel.
std::string pageBindings();
// Whether those changed since pageBindings was last asked.
bool pageBindingsChanged();
// The keys each action has now, "ACTION = KEY, KEY" a line, for the page's panel and buttons.
void showBindingsOnPage(std::string_view lines);
// Forgets the keys typed and not yet taken.
void dropPageKeys();
// Whether the player can see the page (its tab in front, the browser not minimised) and
// whether it has the keyboard's focus.
struct PageAttention {
  bool hidden = false;
  bool focused = true;
};
PageAttention pageAttention();
// Gives the browser its turn for `seconds`, or less when a key, a touch or a change of the
// page's attention comes first.
void waitOnPage(double seconds);
// Long work in slices: give() hands the browser its turn once the program has worked on for a
// few milliseconds since it last had one (given() says when that was), so that the page never
// stops for longer than a frame.
class BrowserTurns {
 public:
  void give();
  void given();

 private:
  double last_ = 0.0;  // ms on the page's clock
};
// Puts 320x200 RGBA pixels on the canvas.
void drawOnCanvas(const std::uint8_t* rgba);
// Queues a square-wave tone behind those still playing.
void playOnPage(int frequency, double seconds);
// The poll the game has taken last, and the lines that end a replay saved now.
void pollTaken(std::int64_t poll, std::string_view cutShort);
// The player's note ("Esc: end" in the victory screen), empty for none: the page's title says it.
void noteOnPage(std::string_view note);
// The page's state between games: `message` says what happened and `record`, when games are
// kept, the player's best and the games played, a line each; until startedOnPage.
void endedOnPage(std::string_view message, std::string_view record);
// A game of the player's kept in the browser's storage.
struct PageKeptGame {
  std::int64_t number = 0;  // the games in the order played, from 1
  std::string text;         // its recording
};
// Keeps the game just played, when the player keeps games: returns every game kept then, the
// new one among them; nothing when it was not kept (keeping off, no game played, the storage
// full, which the page says).
std::optional<std::vector<PageKeptGame>> keepOnPage();
// Removes a kept game from the browser's storage.
void forgetKeptOnPage(std::int64_t number);
void startedOnPage();
// Text for one of the page's channels ("recording", "trace"): cleared, or added to.
void clearPageText(std::string_view channel);
void addPageText(std::string_view channel, std::string_view text);
// The text of the replay the player asked to watch, taken once.
std::optional<std::string> takeWatchedGame();
// Whether the page's address asks for a channel or a log (?trace, ?frame-log).
bool pageAsks(std::string_view what);

}  // namespace wh::web
