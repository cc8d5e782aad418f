#pragma once
// The game in a desktop window: the picture shown crisply at its 4:3 shape, keys from the
// keyboard and game controllers, tones through the sound card, and waits that sleep on the
// window's events until their deadline.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/frontend.hpp"
#include "platform/frontend_options.hpp"
#include "platform/sdl/frame_log.hpp"
#include "platform/sdl/gamepads.hpp"
#include "platform/sdl/sdl_speaker.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/stop_signals.hpp"

namespace wh::sdl {

class WindowFrontEnd final : public FrontEnd {
 public:
  explicit WindowFrontEnd(const FrontEndOptions& options);  // throws Fault{5, ...}
  ~WindowFrontEnd() override;

  void present(const Framebuffer& picture) override;
  void pumpEvents(KeyBuffer& keys) override;
  void waitForInput(KeyBuffer& keys) override;
  double monotonicSeconds() override;
  void sleepUntil(double deadline, KeyBuffer& keys) override;
  std::int64_t ticksSinceMidnight() override;
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override;
  void startTone(int frequency, double seconds) override;
  void finish() override;

 private:
  void handle(const SDL_Event& event, KeyBuffer& keys);
  // Everything that waits, without waiting: events, gamepad repeats, signals, a due picture.
  void catchUp(KeyBuffer& keys);
  // Sleeps on the window's events until `until`, or until `done` says so.
  void waitUntil(double until, KeyBuffer& keys, const std::function<bool()>& done);
  void showIfDue(double now);
  void saveScreenshot();

  std::unique_ptr<StopSignals> signals_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlSpeaker> speaker_;
  Gamepads gamepads_;
  FrameLog frameLog_;
  std::vector<Key> typed_;  // scratch for the keys of one event

  Framebuffer held_{};          // the latest picture the game presented
  bool waiting_ = false;        // held_ (or an exposed window) still to be shown
  double nextShow_ = 0.0;       // the display takes a new picture once per refresh
  double refreshPeriod_ = 1.0 / 60.0;
  double lastPump_ = -1.0;
  bool finished_ = false;
};

}  // namespace wh::sdl
