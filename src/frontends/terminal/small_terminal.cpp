#include "frontends/terminal/small_terminal.hpp"

#include <cstddef>

namespace wh::terminal {
namespace {

constexpr std::size_t kLongestLine = 255;
constexpr const char* kHint = "enlarge the terminal to 160x50 for a clear picture";

}  // namespace

bool isSmallTerminal(int columns, int rows) {
  return columns < kLegibleColumns || rows < kLegibleRows;
}

void PromptEcho::type(const Key& key) {
  if (key == keys::kEnter || key == keys::kEsc) {
    line_.clear();
  } else if (key == keys::kBackspace || key == keys::kLeft) {
    if (!line_.empty()) line_.pop_back();
  } else if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~' && line_.size() < kLongestLine) {
    line_ += key;
  }
}

std::string noteText(bool atPrompt, const std::string& typed, int columns) {
  std::string note = atPrompt ? "Typed: " + typed + "_   (Enter to start; " + kHint + ")"
                              : std::string("P pauses; ") + kHint;
  if (columns < 1) return "";
  if (note.size() > static_cast<std::size_t>(columns)) note.resize(static_cast<std::size_t>(columns));
  return note;
}

}  // namespace wh::terminal
