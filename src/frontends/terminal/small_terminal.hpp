#pragma once
// Help for a terminal too small to show the picture legibly: its last row carries what is
// typed at a prompt as plain text (the picture's own text is too small to read there) and a
// hint to enlarge the terminal. Pure, so that it can be checked without a terminal.
#include <string>

#include "machine/keys.hpp"

namespace wh::terminal {

// Below 160x50 a picture dot is smaller than a braille dot.
inline constexpr int kLegibleColumns = 160;
inline constexpr int kLegibleRows = 50;
bool isSmallTerminal(int columns, int rows);

// Follows the line typed at a prompt as the game edits it: characters are added (255 at
// most), Backspace or Left takes the last away, Esc clears the line, Enter ends it.
class PromptEcho {
 public:
  void type(const Key& key);
  const std::string& line() const { return line_; }

 private:
  std::string line_;
};

// The note row's text, cut to `columns`: the typed line at a prompt, then the hint.
std::string noteText(bool atPrompt, const std::string& typed, int columns);

}  // namespace wh::terminal
