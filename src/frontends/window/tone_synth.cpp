/*
 * A ring buffer of tones becomes samples: queue appends at the tail, render plays from the head,
 * and a tone cut off by a buffer's end keeps its phase and remainder for the next call.
 */
#include "frontends/window/tone_synth.hpp"

#include <algorithm>
#include <cmath>

namespace wh::sdl {

ToneSynth::ToneSynth(int sampleRate, std::int16_t amplitude)
    : rate_(std::max(1, sampleRate)), amplitude_(amplitude) {}

bool ToneSynth::queue(int frequency, double seconds) {
  if (size_ == kCapacity) return false;
  Tone& tone = tones_[(head_ + size_) % kCapacity];
  tone.frequency = std::max(0, frequency);
  const double samples = std::round(std::max(0.0, seconds) * rate_);
  // The cap comes before the cast, since a double too large for 64 bits has no defined conversion.
  tone.remaining = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::min(samples, 1e12)));
  tone.phase = 0;
  ++size_;
  return true;
}

void ToneSynth::render(std::int16_t* out, std::size_t count) {
  std::size_t i = 0;
  while (i < count && size_ > 0) {
    Tone& tone = tones_[head_];
    // A square wave: high for the first half of each period, low for the second.
    while (i < count && tone.remaining > 0) {
      out[i++] = tone.phase * 2 < rate_ ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
      // Whole-number phase never drifts: at rate 44100, 441 Hz wraps every 100 samples, the first
      // 50 high.
      tone.phase = (tone.phase + tone.frequency) % rate_;
      --tone.remaining;
    }
    if (tone.remaining == 0) {
      head_ = (head_ + 1) % kCapacity;
      --size_;
    }
  }
  std::fill(out + i, out + count, std::int16_t{0});
}

std::int64_t ToneSynth::pendingSamples() const {
  std::int64_t total = 0;
  // A partly played head counts only its rest.
  for (std::size_t k = 0; k < size_; ++k) total += tones_[(head_ + k) % kCapacity].remaining;
  return total;
}

}  // namespace wh::sdl
