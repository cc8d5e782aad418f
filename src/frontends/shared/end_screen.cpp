/*
 * Builds the lines shown after a game, draws them centred in a frame, and waits for the player's
 * choice. The same text functions feed both the drawn screen and the spoken-word list, so the two
 * agree. The record's lines appear only when a record is given, and a fault takes the place of the
 * title alone.
 */
#include "frontends/shared/end_screen.hpp"

#include <cmath>

#include "machine/shortest_number.hpp"

namespace wh {
namespace {

constexpr int kGreen = 2;
constexpr int kWhite = 15;
constexpr int kGameMode = 7;
// Frames a second at speed 1.
constexpr double kFramesPerSecond = 20.0;

void printCentred(Services& services, int row, const std::string& text, int colour) {
  services.moveCursor(row);
  // The blanks number one less than the column: "Replay" centres at column 18, so 17 go before it.
  services.setColours(colour);
  // The cursor stands at column 1 after the mode call; blanks take it to the centring column.
  services.printText(std::string(static_cast<std::size_t>(centredColumn(text) - 1), ' ') + text);
  services.newLine();
}

}  // namespace

std::string endTitle(const GameResult& game) {
  // A win is tested first, so it outranks whatever ending the game also carries.
  if (game.won) return "VAZIv destroyed";
  if (game.ending == Ending::BreakUp) return "Your craft was destroyed";
  return "You left the battle";
}

std::string endHeadline(const EndReport& report) {
  return report.fault.empty() ? endTitle(report.game) : report.fault;
}

std::string endKillsLine(int kills) { return "Kills: " + std::to_string(kills); }

std::string endChoiceLine(bool replay) {
  return replay ? "Enter: watch again - Esc: quit" : "Enter: play again - Esc: quit";
}

std::string endBestLine(const KeptRecord& record) {
  const double seconds = static_cast<double>(record.best.frames) / (kFramesPerSecond * record.speed);
  // Rounding to whole seconds comes before the split into minutes, so 59.6 seconds reads 1:00 and
  // never 0:60. At speed 1, 3020 frames are 151 seconds, or 2:31.
  const auto whole = static_cast<long long>(std::lround(std::fabs(seconds)));
  std::string line = "Best: " + std::to_string(record.best.kills) + " kills in " +
                     std::to_string(whole / 60) + ":" + (whole % 60 < 10 ? "0" : "") +
                     std::to_string(whole % 60) + " at speed ";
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

void drawEndScreen(Services& services, const EndReport& report) {
  services.setGraphicsMode(kGameMode);
  services.clearScreen();
  if (report.replay) printCentred(services, kEndReplayRow, "Replay", kWhite);
  printCentred(services, kEndTitleRow, endHeadline(report), kGreen);
  printCentred(services, kEndKillsRow, endKillsLine(report.game.kills), kWhite);
  if (report.record) {
    printCentred(services, kEndBestRow, endBestLine(*report.record), kGreen);
    printCentred(services, kEndPlayedRow, endPlayedLine(*report.record), kWhite);
  }
  printCentred(services, kEndChoiceRow, endChoiceLine(report.replay), kWhite);
  // A green frame around it all, inside the first and last text rows, over the text's blanks.
  services.drawBox(3, 3, kScreenWidth - 4, kScreenHeight - 4, kGreen);
  services.present();
}

ScreenWords endScreenWords(const EndReport& report) {
  ScreenWords words;
  words.lines = {endHeadline(report), endKillsLine(report.game.kills)};
  if (report.record) {
    words.lines.push_back(endBestLine(*report.record));
    words.lines.push_back(endPlayedLine(*report.record));
  }
  words.lines.push_back(endChoiceLine(report.replay));
  // Put in front last, because the replay heading stands above the title on the screen.
  if (report.replay) words.lines.insert(words.lines.begin(), "Replay");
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
