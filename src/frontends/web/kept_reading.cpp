// The page's kept games read by the program's own reader (kept_games.js calls this): each
// entry of the browser's storage is taken as the native game takes a file of its folder, and
// what the page's list says of it is the program's own words, never worked out in the page.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "machine/program_end.hpp"
#include "machine/shortest_number.hpp"
#include "run/kept_games.hpp"
#include "run/script.hpp"

namespace {

// How the list names a game's end.
std::string_view endWord(const wh::GameResult& result) {
  if (result.won) return "Victory";
  switch (result.ending) {
    case wh::Ending::Esc:
      return "Left";
    case wh::Ending::BreakUp:
      return "Destroyed";
    case wh::Ending::Victory:
      return "Victory";
    case wh::Ending::Fault:
      return "Fault";
    case wh::Ending::Closed:
    case wh::Ending::Limit:
      break;
  }
  return "Cut short";
}

}  // namespace

// What the entry `text` of `length` bytes came to, as the kept games' list says it, written
// into `into` (`size` bytes, a NUL at the end): "Left  3 kills  2:31 at speed 1", the time
// that of its frames at its speed. Returns 0 when it is no kept game; 1 when it is, and 2 when
// it is one in which no game was played (left at the prompt), which is not kept.
extern "C" EMSCRIPTEN_KEEPALIVE int wh_read_kept(const char* text, int length, char* into, int size) {
  if (length < 0 || size < 1) return 0;
  wh::Script script;
  try {
    script = wh::parseScriptText(std::string_view(text, static_cast<std::size_t>(length)));
  } catch (const wh::ScriptError&) {
    return 0;
  }
  const auto game = wh::keptGameFrom(0, script);
  if (!game) return 0;
  const wh::GameResult& result = game->result;
  std::string words = std::string(endWord(result)) + "  " + std::to_string(result.kills) + " kills  " +
                      wh::playingTime(result.frames, game->speed) + " at speed ";
  wh::appendShortest(words, game->speed);
  const std::size_t kept = std::min(words.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(into, words.data(), kept);
  into[kept] = '\0';
  return script.polls && *script.polls == 0 ? 2 : 1;
}
