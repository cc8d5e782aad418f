#pragma once
// ALSA writes its own lines to standard error when it finds no sound card ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'" and seven more) before SDL reports the
// failure. While one of these lives, ALSA's messages are dropped through ALSA's own error
// handler, in the copy of ALSA that SDL has loaded; the game's one "no sound" line says the
// rest. Nothing else that goes to standard error is touched.

namespace wh::sdl {

class AlsaMessagesHeld {
 public:
  // Does nothing when SDL has not loaded ALSA (another sound system, or none).
  AlsaMessagesHeld();
  // Gives ALSA back its own handler.
  ~AlsaMessagesHeld();
  AlsaMessagesHeld(const AlsaMessagesHeld&) = delete;
  AlsaMessagesHeld& operator=(const AlsaMessagesHeld&) = delete;

 private:
  using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                const char* format, ...);
  using SetErrorHandler = int (*)(ErrorHandler handler);

  void* library_ = nullptr;
  SetErrorHandler setHandler_ = nullptr;
};

}  // namespace wh::sdl
