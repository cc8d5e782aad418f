#pragma once
// The game in a desktop window: the picture shown crisply at its 4:3 shape, keys from the
// keyboard and game controllers, tones through the sound card, and waits that sleep on the
// window's events until their deadline.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frontends/shared/frontend_options.hpp"
#include "frontends/shared/paced_front_end.hpp"
#include "frontends/window/gamepads.hpp"
#include "frontends/window/sdl_speaker.hpp"
#include "frontends/window/sdl_window.hpp"

namespace wh::sdl {

class WindowFrontEnd final : public PacedFrontEnd {
 public:
  explicit WindowFrontEnd(const FrontEndOptions& options);  // throws Fault{5, ...}
  ~WindowFrontEnd() override;

  void startTone(int frequency, double seconds) override;

 private:
  // What is the window's own.
  void takeInput(KeyBuffer& keys) override;
  double nextWake(double now) override;
  void waitForEvents(double wake, KeyBuffer& keys) override;
  std::optional<std::size_t> show(const Framebuffer& picture) override;
  bool roomBesidePicture() override;
  void finishDisplay() override;

  void handle(const SDL_Event& event, KeyBuffer& keys);
  void saveScreenshot();

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlSpeaker> speaker_;
  Gamepads gamepads_;
  std::vector<Key> typed_;  // scratch for the keys of one event
  bool keyRepeating_ = false;  // the last key-down was a repeat
};

}  // namespace wh::sdl
