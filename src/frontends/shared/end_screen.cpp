#include "frontends/shared/end_screen.hpp"

#include <algorithm>
#include <utility>

#include "machine/shortest_number.hpp"

namespace wh {
namespace {

constexpr int kGreen = 2;
constexpr int kWhite = 15;
constexpr int kGameMode = 7;

// The rows of the 40x25 text grid the lines stand on.
constexpr int kReplayRow = 6;   // "Replay", over a replay's end only
constexpr int kTitleRow = 9;
constexpr int kKillsRow = 12;
constexpr int kMoreRow = 14;    // the first of the kept record's lines, or the recorded game's
constexpr int kChoiceRow = 17;  // or lower, a row under the last line

void printCentred(Services& services, int row, const std::string& text, int colour) {
  services.moveCursor(row);
  // The blanks number one less than the column: "Replay" centres at column 18, so 17 go before it.
  services.setColours(colour);
  // The cursor stands at column 1 after the mode call; blanks take it to the centring column.
  services.printText(std::string(static_cast<std::size_t>(centredColumn(text) - 1), ' ') + text);
  services.newLine();
}

// What a recorded game came to, as its end line says: "Recorded: VAZIv destroyed, 5 kills".
std::string recordedLine(const GameResult& game) {
  std::string how = "left the battle";
  if (game.won) how = "VAZIv destroyed";
  else if (game.ending == Ending::BreakUp) how = "craft destroyed";
  else if (game.ending == Ending::Fault) how = "a fault";
  else if (game.ending == Ending::Limit || game.ending == Ending::Closed) how = "cut short";
  return "Recorded: " + how + ", " + killCount(game.kills);
}

}  // namespace

std::string endTitle(const GameResult& game) {
  // A win is tested first, so it outranks whatever ending the game also carries.
  if (game.won) return "VAZIv destroyed";
  if (game.ending == Ending::BreakUp) return "Your craft was destroyed";
  return "You left the battle";
}

std::string endHeadline(const EndReport& report) {
  if (!report.fault.empty()) return report.fault;
  return report.replay && report.stopped ? "Watching stopped" : endTitle(report.game);
}

std::string killCount(int kills) { return std::to_string(kills) + (kills == 1 ? " kill" : " kills"); }

std::string endKillsLine(int kills) { return "Kills: " + std::to_string(kills); }

std::string endChoiceLine(bool replay, const std::string& quitKeys) {
  return (replay ? "Enter: watch again - " : "Enter: play again - ") + quitKeys + ": quit";
}

std::string endBestLine(const KeptRecord& record) {
  std::string line = "Best: " + killCount(record.best.kills) + " in " +
                     playingTime(record.best.frames, record.speed) + " at speed ";
  appendShortest(line, record.speed);
  return line;
}

std::string endPlayedLine(const KeptRecord& record) {
  return "Games played: " + std::to_string(record.played);
}

int centredColumn(const std::string& text) {
  const int length = static_cast<int>(text.size());
  // Text as wide as the row or wider starts at column 1, which keeps the blank count in
  // printCentred from going negative.
  return length >= kTextColumns ? 1 : (kTextColumns - length) / 2 + 1;
}

std::vector<EndLine> endLines(const EndReport& report) {
  std::vector<EndLine> lines;
  if (report.replay) lines.push_back({kReplayRow, "Replay", kWhite});
  lines.push_back({kTitleRow, endHeadline(report), kGreen});
  lines.push_back({kKillsRow, endKillsLine(report.game.kills), kWhite});
  if (report.record) {
    lines.push_back({kMoreRow, endBestLine(*report.record), kGreen});
    lines.push_back({kMoreRow + 2, endPlayedLine(*report.record), kWhite});
  } else if (report.replay && report.stopped && report.recorded && report.fault.empty()) {
    lines.push_back({kMoreRow, recordedLine(*report.recorded), kGreen});
  }
  lines.push_back({std::max(kChoiceRow, lines.back().row + 2), endChoiceLine(report.replay, report.quitKeys), kWhite});
  return lines;
}

void drawEndScreen(Services& services, const EndReport& report) {
  services.setGraphicsMode(kGameMode);
  services.clearScreen();
  for (const auto& line : endLines(report)) printCentred(services, line.row, line.text, line.colour);
  // A green frame around it all, inside the first and last text rows, over the text's blanks.
  services.drawBox(3, 3, kScreenWidth - 4, kScreenHeight - 4, kGreen);
  services.present();
}

ScreenWords endScreenWords(const EndReport& report) {
  ScreenWords words;
  for (auto& line : endLines(report)) words.lines.push_back(std::move(line.text));
  return words;
}

EndChoice askAfterGame(FrontEnd& frontEnd, const EndReport& report) {
  Services services(frontEnd);
  frontEnd.sayWords(endScreenWords(report));
  drawEndScreen(services, report);
  KeyBuffer& keys = services.keys();
  // Keys still on their way from the game (a held Space, a second Esc) are not the answer.
  frontEnd.pumpEvents(keys);
  // Must follow the pump above: clearing first would let a late key through as the answer.
  keys.clear();
  for (;;) {
    frontEnd.pumpEvents(keys);
    // Waits only when nothing is queued, so a key the pump has just brought in is answered at
    // once.
    if (keys.empty()) frontEnd.waitForInput(keys);
    // Taking the key removes it, so one that is neither Enter nor Esc is dropped and the loop goes
    // round.
    const Key key = keys.take();
    if (key == keys::kEnter || key == keys::kEsc) {
      // An empty list replaces this screen's words before the caller moves on.
      frontEnd.sayWords(ScreenWords{});
      return key == keys::kEnter ? EndChoice::Again : EndChoice::Quit;
    }
  }
}

}  // namespace wh
