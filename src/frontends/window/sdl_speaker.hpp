#pragma once
// Tones through the default SDL audio device, rendered in the device's callback.
#include <SDL.h>

#include "frontends/window/tone_synth.hpp"

namespace wh::sdl {

class SdlSpeaker {
 public:
  // Opens the audio device; when there is none, says so once on stderr and plays on silently.
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Queues a tone behind those still playing; returns at once.
  void play(int frequency, double seconds);
  // Lets the queued tones play out (bounded by their length plus a little), then closes.
  void drainAndClose();
  // The line saying there is no sound could not be written.
  bool messageDropped() const { return messageDropped_; }

 private:
  static void fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  ToneSynth synth_;
  int idleBuffers_ = 0;  // buffers rendered in a row with nothing left to play
  Uint64 soundingUntilMs_ = 0;  // when the last queued tone ends, by SDL's clock
  bool messageDropped_ = false;
};

}  // namespace wh::sdl
