// The prompted input line.
#include <string>
#include <vector>

#include "machine/number_parse.hpp"
#include "machine/services.hpp"

namespace wh {

float Services::inputNumber(std::string_view prompt) {
  printText(prompt);
  printText("? ");

  std::string line;
  std::vector<TextCursor> cells;  // where each typed character stands
  // The cursor always marks the cell the next character takes, on the next row once this
  // one is full.
  const auto settleCursor = [&] {
    if (cursor_.column <= kTextColumns) return;
    if (advanceRow())
      for (auto& cell : cells) --cell.row;
  };
  const auto removeLast = [&] {
    const TextCursor cell = cells.back();
    cells.pop_back();
    line.pop_back();
    if (cell.row >= 1) {
      drawCell(cell.row, cell.column, ' ');
      cursor_ = cell;
    } else {
      cursor_ = TextCursor{};  // that row has scrolled away
    }
  };

  // The words go to the front end from this line itself, after every change.
  const std::string question = std::string(prompt) + "? ";
  const auto sayLine = [&] { frontEnd_.sayWords(ScreenWords{{question + line}, true}); };

  frontEnd_.waitBegins(Wait::Input);
  settleCursor();
  invertCell(cursor_);
  bool changed = true;
  for (;;) {
    if (changed) {
      sayLine();
      present();
    }
    changed = false;
    frontEnd_.pumpEvents(keys_);
    if (keys_.empty()) frontEnd_.waitForInput(keys_);
    const Key key = keys_.take();
    if (key.empty()) continue;
    if (key == keys::kEnter) break;

    const bool typed = key.size() == 1 && key[0] >= ' ' && key[0] < 127;
    if ((key == keys::kBackspace || key == keys::kLeft) && !line.empty()) {
      invertCell(cursor_);
      removeLast();
    } else if (key == keys::kEsc && !line.empty()) {
      invertCell(cursor_);
      while (!line.empty()) removeLast();
    } else if (typed && line.size() < kInputLineLength) {
      invertCell(cursor_);
      cells.push_back(cursor_);
      drawCell(cursor_.row, cursor_.column, key[0]);
      ++cursor_.column;
      line += key[0];
      settleCursor();
    } else {
      continue;
    }
    invertCell(cursor_);
    changed = true;
  }
  invertCell(cursor_);
  advanceRow();
  frontEnd_.sayWords(ScreenWords{});
  present();
  if (watcher_) {
    watcher_->waitBegins(Wait::Input);
    watcher_->lineEntered(line);
  }

  const auto value = leadingNumber(line);
  if (!value) fault(6, "inputNumber");
  return *value;
}

}  // namespace wh
