#include "frontends/terminal/small_terminal.hpp"

#include <cstddef>

namespace wh::terminal {
namespace {

constexpr const char* kHint = "enlarge the terminal to 160x50 for a clear picture";
constexpr const char* kCut = "<";  // the start of a line too long for the row

// The input line with its cursor; the end of it, where the typing is, when it is too long.
std::string inputLine(const std::string& line, std::size_t columns) {
  std::string shown = line + "_";
  if (shown.size() <= columns || columns <= 1) return shown;
  std::string cut = kCut;
  cut.append(shown, shown.size() - (columns - 1));
  return cut;
}

std::string joined(const ScreenWords& words) {
  std::string text;
  for (const std::string& line : words.lines) text += (text.empty() ? "" : ". ") + line;
  return text;
}

// What the screen says first, then the hint as far as the row has room for it.
std::string smallNote(const NoteRow& row, std::size_t columns) {
  if (row.paused) return std::string("Paused. P plays on; ") + kHint;
  if (row.words.reading && !row.words.lines.empty())
    return inputLine(row.words.lines.back(), columns) + "   (Enter to start; " + kHint + ")";
  if (!row.words.lines.empty()) return joined(row.words);
  if (!row.note.empty()) return row.note + "; " + kHint;
  return std::string("P pauses; ") + kHint;
}

}  // namespace

bool isSmallTerminal(int columns, int rows) {
  return columns < kLegibleColumns || rows < kLegibleRows;
}

std::string noteText(const NoteRow& row, bool small, int columns) {
  if (columns < 1) return "";
  const auto width = static_cast<std::size_t>(columns);
  std::string note = small ? smallNote(row, width) : row.note;
  if (note.size() > width) note.resize(width);
  return note;
}

}  // namespace wh::terminal
