#pragma once
// What the page around the game provides (page.js): its keys, the canvas, Web Audio, the end
// state and the texts it keeps for the player's buttons and for whoever watches the page.
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/keys.hpp"

namespace wh::web {

// The oldest key typed on the page and not yet taken, if any.
std::optional<Key> takePageKey();
// Forgets the keys typed and not yet taken.
void dropPageKeys();
// Puts 320x200 RGBA pixels on the canvas.
void drawOnCanvas(const std::uint8_t* rgba);
// Queues a square-wave tone behind those still playing.
void playOnPage(int frequency, double seconds);
// The poll the game has taken last, for a replay saved mid-game.
void pollTaken(std::int64_t poll);
// The page's state between games: `message` says what happened; until startedOnPage.
void endedOnPage(std::string_view message);
void startedOnPage();
// Text for one of the page's channels ("recording", "trace"): cleared, or added to.
void clearPageText(std::string_view channel);
void addPageText(std::string_view channel, std::string_view text);
// Whether the page's address asks for a channel or a log (?trace, ?frame-log).
bool pageAsks(std::string_view what);

}  // namespace wh::web
