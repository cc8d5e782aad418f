// The page's kept games read by the program's own reader (kept_games.js calls this): each
// entry of the browser's storage is taken as the native game takes a file of its folder.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "machine/program_end.hpp"
#include "machine/shortest_number.hpp"
#include "run/kept_games.hpp"

// What the entry `text` of `length` bytes came to, written into `into` (`size` bytes, a NUL
// at the end) as "HOW KILLS FRAMES SPEED", HOW as its end line says it (esc, breakup,
// victory, cut or fault). Returns 0 when it is no kept game, 1 when it is.
extern "C" EMSCRIPTEN_KEEPALIVE int wh_read_kept(const char* text, int length, char* into, int size) {
  if (length < 0 || size < 1) return 0;
  const auto game = wh::keptGameFrom(0, std::string_view(text, static_cast<std::size_t>(length)));
  if (!game) return 0;
  const wh::GameResult& result = game->result;
  std::string reading = std::string(wh::endingName(result.won ? wh::Ending::Victory : result.ending)) + " " +
                        std::to_string(result.kills) + " " + std::to_string(result.frames) + " ";
  wh::appendShortest(reading, game->speed);
  const std::size_t kept = std::min(reading.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(into, reading.data(), kept);
  into[kept] = '\0';
  return 1;
}
