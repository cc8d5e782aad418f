#pragma once
// The terminal's note row, its last, outside the picture. In a terminal too small to show the
// picture legibly it says in plain text what the screen says (the prompt's question and the
// answer as it stands, "Paused", the lines between games) and how to see more; in a larger one
// with a row to spare it carries the player's note ("Esc: end" in the victory sequence). Pure,
// so that it can be checked without a terminal.
#include <string>

#include "machine/screen_words.hpp"

namespace wh::terminal {

// Below 160x50 a picture dot is smaller than a braille dot.
inline constexpr int kLegibleColumns = 160;
inline constexpr int kLegibleRows = 50;
bool isSmallTerminal(int columns, int rows);

// What the screen shows, as the note row hears of it.
struct NoteRow {
  ScreenWords words;  // the game's words, as its services said them last
  bool paused = false;
  std::string note;   // the player's note, if any
};

// The note row's text, cut to `columns`; `small` as isSmallTerminal.
std::string noteText(const NoteRow& row, bool small, int columns);

}  // namespace wh::terminal
