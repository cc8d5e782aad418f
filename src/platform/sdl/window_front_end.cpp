/*
 * Runs a window's picture, input, sound and waits on one thread. Public waits and polls lead to
 * catchUp, which checks the stop signals, drains SDL's queue through handle, adds gamepad repeats
 * and shows a due picture. present only stores the picture and marks it waiting; showIfDue draws
 * it once the refresh period allows, from whichever call comes next. A close request leaves as a
 * ProgramEnd exception from inside these calls. After finish the window and signals are gone, so
 * the entry points that need them test finished_ first.
 */
#include "platform/sdl/window_front_end.hpp"

#include <algorithm>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/png.hpp"
#include "platform/program_end.hpp"
#include "platform/sdl/event_translation.hpp"
#include "platform/sdl/screenshot_files.hpp"
#include "platform/system_clock.hpp"

namespace wh::sdl {
namespace {

// The longest single sleep: bounds how late a signal or a newly plugged controller is seen.
constexpr double kLongestWait = 0.1;
// SDL_WaitEventTimeout counts whole milliseconds; the last stretch is slept precisely.
constexpr double kFineWait = 0.002;
// Input is looked at no more often than this when the game polls as fast as it can.
constexpr double kPumpInterval = 0.001;

}  // namespace

WindowFrontEnd::WindowFrontEnd(const FrontEndOptions& options) : frameLog_(options.frameLog) {
  // The game watches its own stop signals; SDL's would only turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // showIfDue paces the pictures by nextShow_, so showing one need not wait for the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw Fault{5, std::string("setGraphicsMode: no display for a window (") + SDL_GetError() +
                       ")"};
  }
  try {
    window_ = std::make_unique<SdlWindow>(options);
  } catch (...) {
    // A constructor that throws never reaches its destructor, so finish will not run and SDL is
    // shut down here.
    SDL_Quit();
    throw;
  }
  signals_ = std::make_unique<StopSignals>();
  // Controllers are welcome but not needed; those plugged in already arrive as events.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (!options.mute) speaker_ = std::make_unique<SdlSpeaker>();
  refreshPeriod_ = window_->refreshPeriod();
  SDL_StartTextInput();
}

WindowFrontEnd::~WindowFrontEnd() { finish(); }

void WindowFrontEnd::present(const Framebuffer& picture) {
  // A newer picture replaces one not yet shown. At a 1/60 s period, pictures at 0, 5 and 10 ms
  // show the first at once and the third from about 16.7 ms; the second is dropped.
  held_ = picture;
  waiting_ = true;
  showIfDue(monotonicNow());
}

void WindowFrontEnd::showIfDue(double now) {
  if (!waiting_ || now < nextShow_ || !window_) return;
  window_->show(held_);
  waiting_ = false;
  nextShow_ = now + refreshPeriod_;
}

void WindowFrontEnd::handle(const SDL_Event& event, KeyBuffer& keys) {
  typed_.clear();
  // An event the gamepads claim stops here and is not translated a second time as a window event.
  if (gamepads_.handle(event, monotonicNow(), typed_)) {
    for (const Key& key : typed_) keys.push(key);
    return;
  }
  const TranslatedEvent translated = translateEvent(event);
  for (const Key& key : translated.keys) keys.push(key);
  switch (translated.command) {
    case WindowCommand::None:
      break;
    case WindowCommand::ToggleFullscreen:
      window_->toggleFullscreen();
      break;
    case WindowCommand::Screenshot:
      saveScreenshot();
      break;
    case WindowCommand::Redraw:
      window_->forgetTexture();
      refreshPeriod_ = window_->refreshPeriod();
      // Marks the held picture as waiting again, so an exposed window is repainted even when the
      // game presents nothing new.
      waiting_ = true;
      break;
    case WindowCommand::Close:
      throw ProgramEnd{EndKind::Closed};
  }
}

void WindowFrontEnd::catchUp(KeyBuffer& keys) {
  if (finished_) return;
  if (signals_->signalled()) throw ProgramEnd{EndKind::Closed};
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, keys);
  const double now = monotonicNow();
  // handle uses the same scratch vector, so its leftovers must go before the repeats are
  // collected.
  typed_.clear();
  gamepads_.repeat(now, typed_);
  for (const Key& key : typed_) keys.push(key);
  showIfDue(now);
  lastPump_ = now;
}

void WindowFrontEnd::pumpEvents(KeyBuffer& keys) {
  if (finished_) return;
  const double now = monotonicNow();
  // Calls 0.2 ms apart skip the event queue, but a picture that has come due is still shown.
  if (now - lastPump_ < kPumpInterval) {
    showIfDue(now);
    return;
  }
  catchUp(keys);
}

void WindowFrontEnd::waitUntil(double until, KeyBuffer& keys, const std::function<bool()>& done) {
  for (;;) {
    catchUp(keys);
    // Tested after catchUp, so a key that has just arrived ends the wait before any sleep.
    if (done && done()) return;
    const double now = monotonicNow();
    if (now >= until) return;
    double wake = std::min(until, now + kLongestWait);
    // A waiting picture or a gamepad repeat can fall due before the deadline; waking for it lets
    // the next catchUp deal with it on time.
    if (waiting_) wake = std::min(wake, nextShow_);
    if (const auto repeat = gamepads_.nextRepeat()) wake = std::min(wake, *repeat);
    const double remaining = wake - now;
    if (remaining > kFineWait) {
      SDL_Event event;
      // Stops about 1 ms short: 0.050 s left gives 49 ms here, and the next turn sleeps the rest
      // precisely.
      const int ms = static_cast<int>((remaining - kFineWait / 2) * 1000.0);
      // The wait takes the event off the queue, so it must be handled here or it would be lost.
      if (SDL_WaitEventTimeout(&event, std::max(1, ms))) handle(event, keys);
    } else if (remaining > 0.0) {
      sleepUntilMonotonic(wake);
    }
  }
}

void WindowFrontEnd::sleepUntil(double deadline, KeyBuffer& keys) {
  if (finished_) return;
  frameLog_.frame(monotonicNow());
  waitUntil(deadline, keys, nullptr);
}

void WindowFrontEnd::waitForInput(KeyBuffer& keys) {
  // Without this test the endless wait below would never return after finish, since catchUp then
  // adds no keys.
  if (finished_) return;
  waitUntil(std::numeric_limits<double>::infinity(), keys, [&keys] { return !keys.empty(); });
}

double WindowFrontEnd::monotonicSeconds() { return monotonicNow(); }

std::int64_t WindowFrontEnd::ticksSinceMidnight() { return ticksSinceMidnightNow(); }

void WindowFrontEnd::waitForNextTick(std::int64_t tick, KeyBuffer& keys) {
  if (finished_) return;
  // Tests for a different tick, not a later one, so the count's return to zero at midnight also
  // ends the wait.
  const auto moved = [tick] { return ticksSinceMidnightNow() != tick; };
  while (!moved()) {
    // A hair past the tick's end, so that one sleep is enough.
    waitUntil(monotonicNow() + secondsUntilNextTick() + 0.0002, keys, moved);
  }
}

void WindowFrontEnd::startTone(int frequency, double seconds) {
  if (speaker_) speaker_->play(frequency, seconds);
}

void WindowFrontEnd::saveScreenshot() {
  const auto path = nextScreenshotPath(".");
  try {
    writePng(held_, path.string());
    std::cerr << "walkerhunt: screenshot saved as " << path.filename().string() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "walkerhunt: cannot save the screenshot " << path.filename().string() << ": "
              << error.what() << '\n';
  }
}

void WindowFrontEnd::finish() {
  if (finished_) return;
  // Set before the teardown, so a second call, such as the destructor's, does nothing.
  finished_ = true;
  // The last click first, while the picture still stands; then the window goes.
  speaker_.reset();
  gamepads_.closeAll();
  window_.reset();
  SDL_StopTextInput();
  SDL_Quit();
  frameLog_.close();
  signals_.reset();
}

}  // namespace wh::sdl
