#pragma once
// The speaker: square-wave tones played one after the other from a queue. The audio device
// asks for samples in buffers of its own size; tones are rendered sample by sample across
// those buffers, so a tone shorter than one buffer (the 1.7 ms click) is never dropped.
// Not thread-safe by itself: the audio device's lock guards it.
#include <array>
#include <cstddef>
#include <cstdint>

namespace wh::sdl {

class ToneSynth {
 public:
  static constexpr std::size_t kCapacity = 128;

  ToneSynth(int sampleRate, std::int16_t amplitude);

  // Queues a tone behind those still waiting; false when the queue is full (it is dropped).
  // Every tone lasts at least one sample.
  bool queue(int frequency, double seconds);

  // Fills `count` mono samples: the queued tones in order, then silence.
  void render(std::int16_t* out, std::size_t count);

  // Samples still to play.
  std::int64_t pendingSamples() const;
  bool idle() const { return size_ == 0; }
  int sampleRate() const { return rate_; }

 private:
  struct Tone {
    int frequency = 0;
    std::int64_t remaining = 0;  // samples
    std::int64_t phase = 0;      // frequency x samples played, modulo the sample rate
  };
  int rate_;
  std::int16_t amplitude_;
  std::array<Tone, kCapacity> tones_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace wh::sdl
