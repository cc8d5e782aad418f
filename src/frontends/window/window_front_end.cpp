#include "frontends/window/window_front_end.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "system/png.hpp"
#include "machine/program_end.hpp"
#include "frontends/window/event_translation.hpp"
#include "frontends/window/picture_layout.hpp"
#include "frontends/shared/numbered_files.hpp"
#include "frontends/window/x11_errors.hpp"
#include "system/system_clock.hpp"
#include "system/stop_signals.hpp"
#include "system/user_messages.hpp"

namespace wh::sdl {
namespace {

// The longest single sleep: bounds how late a signal or a newly plugged controller is seen.
constexpr double kLongestWait = 0.1;
// SDL_WaitEventTimeout counts whole milliseconds; the last stretch is slept precisely.
constexpr double kFineWait = 0.002;
// Input is looked at no more often than this when the game polls as fast as it can.
constexpr double kPumpInterval = 0.001;

// The options with a --scale too large for the desktop brought down to the largest that fits,
// said in one line: a window partly off the screen helps nobody.
FrontEndOptions fitted(FrontEndOptions options, bool& messageDropped) {
  SDL_Rect usable{0, 0, 0, 0};
  if (options.scale < 1 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return options;
  const int scale = fittingScale(options.scale, options.squarePixels, PixelSize{usable.w, usable.h});
  if (scale != options.scale) {
    if (!tellUser("--scale " + std::to_string(options.scale) + " does not fit the desktop (" +
                  std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                  "); the window opens at --scale " + std::to_string(scale)))
      messageDropped = true;
    options.scale = scale;
  }
  return options;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(const FrontEndOptions& options)
    : PacedFrontEnd(Pace{.refreshPeriod = 1.0 / 60.0, .pumpInterval = kPumpInterval,
                         .stopRequested = &wh::stopRequested},
                    options.frameLog),
      gamepads_(options.pad) {
  bindKeys(options.keys);
  // The game watches its own stop signals (system/stop_signals); SDL's would only turn them into a
  // quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  ForeignDestroyWatch::installHandler();  // a window destroyed by another program ends the game
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw Fault{5, std::string("setGraphicsMode: no display for a window (") + SDL_GetError() +
                       ")"};
  }
  try {
    bool dropped = false;
    window_ = std::make_unique<SdlWindow>(fitted(options, dropped));
    if (dropped) messageDropped();
  } catch (...) {
    SDL_Quit();
    throw;
  }
  // Controllers are welcome but not needed; those plugged in already arrive as events.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (!options.mute) {
    speaker_ = std::make_unique<SdlSpeaker>();
    if (speaker_->messageDropped()) messageDropped();
  }
  setRefreshPeriod(window_->refreshPeriod());
  SDL_StartTextInput();
}

WindowFrontEnd::~WindowFrontEnd() { finish(); }

void WindowFrontEnd::handle(const SDL_Event& event, KeyBuffer& keys) {
  typed_.clear();
  if (gamepads_.handle(event, monotonicNow(), typed_)) {
    for (const Key& key : typed_) {
      if (key == keyboard::kPause) pauseKey();
      else enterGameKey(key, Press::Typed, keys);
    }
    return;
  }
  const TranslatedEvent translated = translateEvent(event);
  // A key-down's text follows it as its own event, a repeat when the key-down was one.
  if (event.type == SDL_KEYDOWN) keyRepeating_ = translated.repeat;
  const bool repeat = event.type == SDL_TEXTINPUT ? keyRepeating_ : translated.repeat;
  for (const Key& key : translated.keys)
    enter(key, repeat ? Press::Repeated : Press::Typed, keys);
  switch (translated.command) {
    case WindowCommand::None:
      break;
    case WindowCommand::Minimised:
      setHidden(true);
      break;
    case WindowCommand::FocusLost:
    case WindowCommand::FocusGained:
      setFocused(translated.command == WindowCommand::FocusGained);
      break;
    case WindowCommand::Restored:
      setHidden(false);
      window_->forgetTexture();
      setRefreshPeriod(window_->refreshPeriod());
      showAgain();
      break;
    case WindowCommand::ToggleFullscreen:
      window_->toggleFullscreen();
      break;
    case WindowCommand::Screenshot:
      saveScreenshot();
      break;
    case WindowCommand::Clip:
      clipKey();
      break;
    case WindowCommand::Redraw:
      window_->forgetTexture();
      setRefreshPeriod(window_->refreshPeriod());
      showAgain();
      break;
    case WindowCommand::Close:
      throw ProgramEnd{Ending::Closed};
  }
}

void WindowFrontEnd::takeInput(KeyBuffer& keys) {
  if (window_->displayLost()) throw Fault{5, "setGraphicsMode: the display was lost", true};
  if (window_->destroyedFromOutside()) throw ProgramEnd{Ending::Closed};
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, keys);
  typed_.clear();
  gamepads_.repeat(monotonicNow(), typed_);
  for (const Key& key : typed_) enterGameKey(key, Press::Repeated, keys);
}

double WindowFrontEnd::nextWake(double now) {
  const double wake = now + kLongestWait;
  const auto repeat = gamepads_.nextRepeat();
  return repeat ? std::min(wake, *repeat) : wake;
}

void WindowFrontEnd::waitForEvents(double wake, KeyBuffer& keys) {
  const double remaining = wake - monotonicNow();
  if (remaining > kFineWait) {
    SDL_Event event;
    const int ms = static_cast<int>((remaining - kFineWait / 2) * 1000.0);
    if (SDL_WaitEventTimeout(&event, std::max(1, ms))) handle(event, keys);
  } else if (remaining > 0.0) {
    sleepUntilMonotonic(wake);
  }
}

std::optional<std::size_t> WindowFrontEnd::show(const Framebuffer& picture) {
  if (!window_) return std::nullopt;
  // The player's note goes in the title, and in the bars beside the picture where they have
  // room (else the loop puts it over the picture for a while).
  const std::string title = noteAndStatus();
  window_->setTitle(title.empty() ? std::string("walkerhunt") : "walkerhunt - " + title);
  return window_->show(picture, noteBeside());
}

bool WindowFrontEnd::roomBesidePicture() {
  return window_ && window_->notePlace(noteBeside().size()).has_value();
}

void WindowFrontEnd::startTone(int frequency, double seconds) {
  if (speaker_) speaker_->play(frequency, seconds);
}

void WindowFrontEnd::saveScreenshot() {
  try {
    const auto path = saveScreenshotFile(".", encodePng(picture()));
    if (!tellUser("screenshot saved as " + path.filename().string())) messageDropped();
    flashNote("Saved " + path.filename().string());
  } catch (const std::exception& error) {
    if (!tellUser(error.what())) messageDropped();
  }
}

void WindowFrontEnd::finishDisplay() {
  // The last click first, while the picture still stands; then the window goes.
  speaker_.reset();
  gamepads_.closeAll();
  if (window_ && window_->displayLost()) {
    // Nothing can be said to a display that has gone, not even goodbye: SDL's closing words
    // to it would end the process. The window is left to the exit.
    static_cast<void>(window_.release());
    return;
  }
  window_.reset();
  SDL_StopTextInput();
  SDL_Quit();
}

}  // namespace wh::sdl
