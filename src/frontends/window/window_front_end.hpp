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

#include "machine/frontend.hpp"
#include "frontends/shared/frontend_options.hpp"
#include "frontends/shared/clip_maker.hpp"
#include "frontends/shared/paced_loop.hpp"
#include "frontends/window/gamepads.hpp"
#include "frontends/window/sdl_speaker.hpp"
#include "frontends/window/sdl_window.hpp"

namespace wh::sdl {

class WindowFrontEnd final : public FrontEnd, public OffersClips, private PacedLoop::Host {
 public:
  explicit WindowFrontEnd(const FrontEndOptions& options);  // throws Fault{5, ...}
  ~WindowFrontEnd() override;

  void present(const Framebuffer& picture) override;
  void pumpEvents(KeyBuffer& keys) override;
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override { loop_.polling(poll, keys); }
  void waitForInput(KeyBuffer& keys) override;
  double monotonicSeconds() override;
  void sleepUntil(double deadline, KeyBuffer& keys) override;
  std::int64_t ticksSinceMidnight() override;
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override;
  void startTone(int frequency, double seconds) override;
  void waitBegins(Wait wait) override { loop_.waitBegins(wait); }
  void sayStatus(const std::string& status) override { loop_.sayStatus(status); }
  void finish() override;
  std::string outputLost() const override;
  void offerClips(ClipRequests* maker) override { loop_.offerClips(maker); }

 private:
  // What the paced loop needs of the window.
  void takeInput(KeyBuffer& keys) override;
  double nextWake(double now) override;
  void waitForEvents(double wake, KeyBuffer& keys) override;
  std::optional<std::size_t> show(const Framebuffer& picture) override;
  bool roomBesidePicture() override;

  void handle(const SDL_Event& event, KeyBuffer& keys);
  void saveScreenshot();

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlSpeaker> speaker_;
  Gamepads gamepads_;
  PacedLoop loop_;
  std::vector<Key> typed_;  // scratch for the keys of one event
  bool keyRepeating_ = false;  // the last key-down was a repeat
  bool finished_ = false;
  bool messageDropped_ = false;  // a line for the user could not be said
};

}  // namespace wh::sdl
