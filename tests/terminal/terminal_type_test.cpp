/*
 * Checks, through a table of TERM values, which terminals are refused for the picture and the
 * exact message each refusal gives.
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
    // Empty when the terminal is accepted.
    std::optional<std::string> refusal;
  };
  // An unset TERM (null) and an empty one get different messages. A hyphen after "dumb" still
  // refuses, while "dumbterm" passes.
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
  // The label replaces a null name, which must not be streamed as a C string.
  for (const Case& c : cases)
    EXPECT_EQ(pictureRefusal(c.term), c.refusal) << (c.term ? c.term : "(unset)");
}

}  // namespace
}  // namespace wh::terminal
