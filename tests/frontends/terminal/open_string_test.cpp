// Whether what went to the terminal ends inside a control string, whatever the pieces.
#include "frontends/terminal/open_string.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wh::terminal {
namespace {

struct StringCase {
  const char* name;
  std::vector<std::string> pieces;  // sent one after the other
  bool open;
};

TEST(OpenString, FollowsStringsAcrossPieces) {
  // Bel ends an osc string but not a dcs one, which needs Esc and a backslash. An Esc alone does
  // not close a string yet, and either pair, the opening or the closing one, may be split between
  // two pieces.
  const StringCase cases[] = {
      {"nothing", {}, false},
      {"text and sequences", {"ab\x1b[?80h\x1b[2J\x1b" "7"}, false},
      {"a sixel image cut off", {"\x1bP0;1;0q\"1;1;9;6#0!9~"}, true},
      {"a sixel image whole", {"\x1bP0;1;0q#0!9~\x1b\\"}, false},
      {"a kitty chunk cut off", {"\x1b_Ga=T,f=100,m=1;iVBOR"}, true},
      {"kitty chunks whole", {"\x1b_Gm=1;AAAA\x1b\\\x1b_Gm=0;AAAA\x1b\\"}, false},
      {"an osc ended by bel", {"\x1b]2;walkerhunt\a"}, false},
      {"a bel inside a dcs ends nothing", {"\x1bPq\a"}, true},
      {"split before the terminator's backslash", {"\x1bPq#0~\x1b", "\\"}, false},
      {"cut off at the terminator's escape", {"\x1bPq#0~", "\x1b"}, true},
      {"split between escape and P", {"ab\x1b", "Pq"}, true},
      {"an escape doubled before the string", {"\x1b\x1bPq"}, true},
      {"escapes doubled before the terminator", {"\x1bPq\x1b\x1b\\"}, false},
  };
  for (const StringCase& c : cases) {
    // A new tracker for each case, but the same one for all its pieces: an Esc at the end of one
    // piece must be remembered for the next. The state is asked for once, after the last piece.
    OpenString tracker;
    for (const std::string& piece : c.pieces) tracker.follow(piece);
    EXPECT_EQ(tracker.open(), c.open) << c.name;
  }
}

}  // namespace
}  // namespace wh::terminal
