/*
 * Checks which terminals are refused a picture, and the exact message they get. pictureRefusal is
 * asked with a TERM value alone or with a description beside it, and an empty optional means the
 * picture may be shown. Descriptions are written by hand in one test and read by describeTerminal
 * in another, which therefore depends on the terminfo entries installed on the machine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontends/terminal/terminal_type.hpp"

namespace wh::terminal {
namespace {

TEST(TerminalType, RefusesTerminalsWithoutCursorAddressingAndSaysWhich) {
  struct Case {
    const char* term;
    std::optional<std::string> refusal;
  };
  // An unset TERM and an empty one are both refused but worded differently, so the null pointer
  // must stay distinct from "".
  const Case cases[] = {
      {nullptr, "the terminal (TERM is not set) cannot show the picture"},
      {"", "the terminal (TERM=) cannot show the picture"},
      {"dumb", "the terminal (TERM=dumb) cannot show the picture"},
      {"dumb-emacs-ansi", "the terminal (TERM=dumb-emacs-ansi) cannot show the picture"},
      {"unknown", "the terminal (TERM=unknown) cannot show the picture"},
      {"emacs", "the terminal (TERM=emacs) cannot show the picture"},
      // Terminals that can: a name that only begins like a refused one is not refused.
      {"dumbterm", std::nullopt},
      {"xterm-256color", std::nullopt},
      {"tmux-256color", std::nullopt},
      {"screen", std::nullopt},
      {"linux", std::nullopt},
      {"vt100", std::nullopt},
      {"eterm-color", std::nullopt},
  };
  // Streaming a null char pointer is not allowed, hence the substitute text for the unset case.
  for (const Case& c : cases)
    EXPECT_EQ(pictureRefusal(c.term), c.refusal) << (c.term ? c.term : "(unset)");
}

}  // namespace
}  // namespace wh::terminal

namespace wh::terminal {
namespace {

TEST(TerminalType, AsksTheDescriptionNotTheName) {
  const TerminalDescription ansi{true, true, 8};
  // This one can address the cursor, but not with ANSI sequences, and that alone gets it refused.
  const TerminalDescription vt52{true, false, -1};
  const TerminalDescription glass{false, false, -1};
  EXPECT_EQ(pictureRefusal("glasstty", glass), "the terminal (TERM=glasstty) cannot show the picture");
  EXPECT_EQ(pictureRefusal("vt52", vt52), "the terminal (TERM=vt52) cannot show the picture");
  EXPECT_EQ(pictureRefusal("xterm-mono", ansi), std::nullopt);
  // No entry here (kitty's, foot's own names on a machine without them): the names decide.
  EXPECT_EQ(pictureRefusal("xterm-kitty", std::nullopt), std::nullopt);
  EXPECT_EQ(pictureRefusal("dumb", std::nullopt), "the terminal (TERM=dumb) cannot show the picture");
  // A refused name outweighs a capable description: the same one lets xterm-mono through above.
  EXPECT_EQ(pictureRefusal("dumb", ansi), "the terminal (TERM=dumb) cannot show the picture");
}

TEST(TerminalType, ReadsThisMachinesTerminfo) {
  const auto vt100 = describeTerminal("vt100");
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(vt100.has_value()) << "Debian's base set has vt100";
  EXPECT_TRUE(vt100->ansiCursor);
  // Here -1 means that the entry gives no number of colours.
  EXPECT_EQ(vt100->colours, -1);
  const auto vt52 = describeTerminal("vt52");
  ASSERT_TRUE(vt52.has_value());
  EXPECT_TRUE(vt52->cursorAddressing);
  EXPECT_FALSE(vt52->ansiCursor);
  EXPECT_EQ(describeTerminal("xterm-256color")->colours, 256);
  EXPECT_FALSE(describeTerminal("no-such-terminal-here").has_value());
  EXPECT_FALSE(describeTerminal("").has_value());
  EXPECT_FALSE(describeTerminal(nullptr).has_value());
}

}  // namespace
}  // namespace wh::terminal
