#pragma once
// A clip: the game's pictures as an animated GIF, as a player shares a moment of play. Each
// pixel is 2x2 (640x400), in the 16 colours, and the clip loops for ever. After the first
// picture each one carries only the rectangle that changed, its unchanged pixels transparent,
// and each is shown for as long as the game showed it.
#include <cstdint>
#include <memory>
#include <string>

#include "machine/framebuffer.hpp"
#include "run/gif_writer.hpp"

namespace wh {

class GifClip {
 public:
  static constexpr int kScale = 2;
  static constexpr int kWidth = kScreenWidth * kScale;
  static constexpr int kHeight = kScreenHeight * kScale;

  // `writer` writes the bytes; this build's own (makeGifWriter) by default.
  explicit GifClip(std::unique_ptr<GifWriter> writer = nullptr);
  ~GifClip();
  GifClip(const GifClip&) = delete;
  GifClip& operator=(const GifClip&) = delete;
  GifClip(GifClip&&) noexcept;
  GifClip& operator=(GifClip&&) noexcept;

  // The next picture, shown from `seconds` of game time on; the first picture's time is the
  // clip's start. Throws std::runtime_error.
  void add(const Framebuffer& picture, double seconds);
  // Ends the last picture at `seconds` and returns the whole file. Throws std::runtime_error,
  // also for a clip with no picture.
  std::string finish(double seconds);

  std::int64_t pictures() const { return added_; }

 private:
  void emit(const Framebuffer& picture, int centiseconds);
  int delayUntil(double seconds);

  std::unique_ptr<GifWriter> writer_;
  std::unique_ptr<Framebuffer> waiting_;  // the last picture, until its end is known
  std::unique_ptr<Framebuffer> canvas_;   // what the clip shows so far
  double start_ = 0.0;
  std::int64_t shownCentiseconds_ = 0;
  std::int64_t added_ = 0;
};

}  // namespace wh
