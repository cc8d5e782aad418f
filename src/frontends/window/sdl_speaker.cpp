#include "frontends/window/sdl_speaker.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "frontends/window/alsa_messages.hpp"
#include "system/user_messages.hpp"

namespace wh::sdl {
namespace {

constexpr int kSampleRate = 44100;
constexpr Uint16 kBufferSamples = 512;  // about 12 ms: the click comes with its frame
constexpr std::int16_t kAmplitude = 6000;  // a square wave is loud; keep it moderate
constexpr Uint32 kDeviceLatencyMs = 30;   // what the sound system may still hold after us

}  // namespace

SdlSpeaker::SdlSpeaker() : synth_(kSampleRate, kAmplitude) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    messageDropped_ = !tellUser(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlSpeaker::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  {
    const AlsaMessagesHeld quiet;  // a missing card is said once, below
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  }
  if (device_ == 0) {
    messageDropped_ = !tellUser(std::string("no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  synth_ = ToneSynth(have.freq, kAmplitude);
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() { drainAndClose(); }

void SdlSpeaker::fill(void* self, Uint8* stream, int length) {
  // SDL holds the device lock while it calls us.
  auto& speaker = *static_cast<SdlSpeaker*>(self);
  speaker.idleBuffers_ = speaker.synth_.idle() ? speaker.idleBuffers_ + 1 : 0;
  speaker.synth_.render(reinterpret_cast<std::int16_t*>(stream),
                        static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

void SdlSpeaker::play(int frequency, double seconds) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_.queue(frequency, seconds);
  idleBuffers_ = 0;
  SDL_UnlockAudioDevice(device_);
  const Uint64 now = SDL_GetTicks64();
  soundingUntilMs_ = std::max(soundingUntilMs_, now) + static_cast<Uint64>(seconds * 1000.0) + 1;
}

void SdlSpeaker::drainAndClose() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  const double queued = static_cast<double>(synth_.pendingSamples()) / synth_.sampleRate();
  SDL_UnlockAudioDevice(device_);
  const Uint64 start = SDL_GetTicks64();
  const Uint64 limit = start + static_cast<Uint64>(queued * 1000.0) + 250;
  for (;;) {
    SDL_LockAudioDevice(device_);
    // Two buffers rendered empty: the one that held the last sample has gone to the device.
    const bool played = synth_.idle() && idleBuffers_ >= 2;
    SDL_UnlockAudioDevice(device_);
    if (played || SDL_GetTicks64() >= limit) break;
    SDL_Delay(5);
  }
  // The sound system holds a little more than our buffer; let a recent tone through it.
  const Uint64 heard = soundingUntilMs_ + kDeviceLatencyMs;
  const Uint64 now = SDL_GetTicks64();
  if (heard > now && heard < limit + kDeviceLatencyMs) SDL_Delay(static_cast<Uint32>(heard - now));
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace wh::sdl
