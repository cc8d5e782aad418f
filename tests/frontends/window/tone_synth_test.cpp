// The speaker's queue of square-wave tones, as the audio device's callback renders it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontends/window/tone_synth.hpp"

namespace wh::sdl {
namespace {

constexpr int kRate = 44100;
constexpr std::int16_t kLevel = 1000;
// The game's click: 100 Hz for 1/32 of a PC timer tick.
constexpr double kClickSeconds = 65536.0 / 1193180.0 / 32.0;

// Renders `buffers` callbacks of `size` samples each, as the device would ask for them.
std::vector<std::int16_t> play(ToneSynth& synth, int buffers, std::size_t size) {
  std::vector<std::int16_t> out;
  std::vector<std::int16_t> buffer(size);
  for (int i = 0; i < buffers; ++i) {
    synth.render(buffer.data(), size);
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
  return out;
}

TEST(ToneSynth, AClickShorterThanABufferIsPlayedWhole) {
  ToneSynth synth(kRate, kLevel);
  synth.queue(100, kClickSeconds);
  EXPECT_EQ(synth.pendingSamples(), 76);
  const auto out = play(synth, 2, 512);
  // A 100 Hz square is high for its first 5 ms, so the whole click is one level: a pulse.
  for (int i = 0; i < 76; ++i) ASSERT_EQ(out[i], kLevel) << i;
  for (std::size_t i = 76; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
  EXPECT_TRUE(synth.idle());
}

TEST(ToneSynth, TonesFollowEachOtherAcrossBufferBoundaries) {
  ToneSynth synth(kRate, kLevel);
  synth.queue(100, 480.0 / kRate);  // ends 32 samples before the first buffer does
  synth.queue(441, kClickSeconds);  // so the click straddles the boundary
  synth.queue(37, 0.0);             // a zero length still sounds one sample
  const auto out = play(synth, 3, 512);
  // 100 Hz: 441 samples a period, high for the first half.
  EXPECT_EQ(out[0], kLevel);
  EXPECT_EQ(out[220], kLevel);
  EXPECT_EQ(out[221], -kLevel);
  EXPECT_EQ(out[440], -kLevel);
  EXPECT_EQ(out[441], kLevel);
  EXPECT_EQ(out[479], kLevel);
  // 441 Hz: 100 samples a period, starting high again with its own phase.
  EXPECT_EQ(out[480], kLevel);
  EXPECT_EQ(out[529], kLevel);
  EXPECT_EQ(out[530], -kLevel);
  EXPECT_EQ(out[555], -kLevel);  // its 76th and last sample, in the second buffer
  EXPECT_EQ(out[556], kLevel);   // the one-sample tone
  EXPECT_EQ(out[557], 0);
  EXPECT_TRUE(synth.idle());
}

TEST(ToneSynth, AFullQueueRefusesFurtherTones) {
  ToneSynth synth(kRate, kLevel);
  for (std::size_t i = 0; i < ToneSynth::kCapacity; ++i) ASSERT_TRUE(synth.queue(100, 0.001));
  EXPECT_FALSE(synth.queue(100, 0.001));
  play(synth, 40, 512);
  EXPECT_TRUE(synth.idle());
  EXPECT_TRUE(synth.queue(100, 0.001));
}

TEST(ToneSynth, SilenceWhenNothingIsQueued) {
  ToneSynth synth(kRate, kLevel);
  const auto out = play(synth, 1, 256);
  for (auto s : out) ASSERT_EQ(s, 0);
}

}  // namespace
}  // namespace wh::sdl
