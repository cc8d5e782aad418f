#pragma once
// The services the game calls: screen, keyboard, tone, clock, random, pause and program end,
// and nothing else. One object, shared by every front end; the front end only presents and
// feeds input, and the Run around the game watches through one hook.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "machine/framebuffer.hpp"
#include "machine/frontend.hpp"
#include "machine/keys.hpp"
#include "machine/mersenne_twister.hpp"
#include "machine/program_end.hpp"
#include "machine/raster.hpp"
#include "machine/service_watcher.hpp"

namespace wh {

// The PC timer: 1193180 / 65536 ticks a second (about 18.2065), 1573040 ticks a day.
inline constexpr double kTicksPerSecond = 1193180.0 / 65536.0;
inline constexpr double kTickSeconds = 65536.0 / 1193180.0;
inline constexpr std::int64_t kTicksPerDay = 1573040;
// A count of ticks, before or after midnight, as the tick of the day it falls on.
inline constexpr std::int64_t dayTick(std::int64_t tick) {
  return ((tick % kTicksPerDay) + kTicksPerDay) % kTicksPerDay;
}

// One counting step of the frame pause: speed 1 (70000 steps) lasts 50 ms, 20 frames a second.
inline constexpr double kPauseStepSeconds = 0.05 / 70000.0;
// A counter kept in single precision never passes 2^24; the pause stops there (about 12 s).
inline constexpr double kMaxPauseSteps = 16777216.0;

// Tones: durations in steps of 1/32 tick; at most 32 wait at once.
inline constexpr int kToneStepsPerTick = 32;
inline constexpr std::size_t kToneQueueLength = 32;
inline constexpr int kLowestTone = 37;

inline constexpr std::size_t kInputLineLength = 255;

struct TextCursor {
  int row = 1;     // 1..25
  int column = 1;  // 1..40 (41 after the last column of a row, until the next character)
};

class Services {
 public:
  explicit Services(FrontEnd& frontEnd);

  // --- ScreenService ---
  void setGraphicsMode(int mode);
  void clearScreen();
  void setColours(int foreground);
  void setColours(int foreground, int background);
  void drawLine(float x1, float y1, float x2, float y2);  // in the foreground colour
  void drawLine(float x1, float y1, float x2, float y2, int colour);
  void drawBox(float x1, float y1, float x2, float y2, int colour);
  void fillBox(float x1, float y1, float x2, float y2, int colour);
  void plotPoint(float x, float y, int colour);  // defined below, as the victory plume's hot path
  void moveCursor(int row);
  void printText(std::string_view text);
  void printNumber(float value);
  void newLine();
  float inputNumber(std::string_view prompt);

  // --- KeyboardService ---
  Key pollKey();

  // --- ToneService ---
  void playTone(int frequency, float duration);

  // --- ClockService ---
  float secondsNow();
  // Waits (sleeping, tick by tick) until secondsNow() exceeds `reading`, or the clock has
  // passed midnight meanwhile.
  void waitForClockPast(float reading);

  // --- RandomService ---
  void seedRandom(float seed);
  float nextRandom();  // uniform in [0, 1), never 1; defined below, as the victory plume's hot path

  // --- The frame pause and the picture shown ---
  // Shows the picture as it stands, then waits `steps` counting steps (none below 1,
  // at most kMaxPauseSteps), sleeping against an absolute deadline.
  void pause(float steps);
  // Shows the picture as it stands now and holds it until the next present.
  void present();

  // --- Program end ---
  // Ends the game, saying how: Esc in play, the break-up's last frame, Esc in the victory.
  [[noreturn]] void endProgram(Ending ending);
  [[noreturn]] void fault(int number, std::string_view place);

  // --- For front ends, the harness and tests ---
  Framebuffer& framebuffer() { return picture_; }
  const Framebuffer& framebuffer() const { return picture_; }
  TextCursor cursor() const { return cursor_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  KeyBuffer& keys() { return keys_; }
  std::int64_t pollCount() const { return polls_; }

  // The run around the game: what it watches, and where the random numbers and tones go for
  // its trace. Either may be null.
  void watch(ServiceWatcher* watcher) { watcher_ = watcher; }
  void logInto(ServiceLog* log) { log_ = log; }

 private:
  void clearPicture();  // every pixel 0
  void drawCell(int row, int column, char c);
  void invertCell(TextCursor cell);
  bool advanceRow();  // newLine; true when it scrolled the text rows instead
  double secondsOfTick(std::int64_t tick) const;

  // Implementation state; see services.cpp and the files beside it.
  FrontEnd& frontEnd_;
  Framebuffer picture_{};
  TextCursor cursor_{};
  int mode_ = 0;  // 0: the mode found at start
  int foreground_ = 15;
  int background_ = 0;
  KeyBuffer keys_;
  MersenneTwister random_{1};  // std::mt19937's numbers, drawn a block at a time
  std::deque<double> toneEnds_;  // monotonic end times of queued tones
  ServiceWatcher* watcher_ = nullptr;
  ServiceLog* log_ = nullptr;
  std::int64_t polls_ = 0;
  double pauseDeadline_ = 0.0;  // when the last frame's pause ended, for a steady pace
};

inline void Services::plotPoint(float x, float y, int colour) {
  if ((static_cast<int>(roundsIntoRange(x)) & static_cast<int>(roundsIntoRange(y))) == 0)
    fault(6, "plotPoint");
  const int column = roundInRange(x), row = roundInRange(y);
  if (!onScreen(column, row)) return;
  picture_.pixels[static_cast<std::size_t>(row * kScreenWidth + column)] =
      static_cast<std::uint8_t>(colour & 15);
}

inline float Services::nextRandom() {
  // The top 24 bits of one 32-bit draw, scaled by 2^-24: every value is exact in single
  // precision and the largest is 1 - 2^-24. Scaling all 32 bits, or a double, would let
  // values just below 1 round up to 1.0f.
  const std::uint32_t bits = random_() >> 8;
  const float value = static_cast<float>(bits) * 0x1p-24f;
  if (log_) log_->draws.push_back(value);
  return value;
}

}  // namespace wh
