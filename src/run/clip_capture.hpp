#pragma once
// One clip of a run: the pictures of polls `from` to `to`, each with the game time at which it
// was shown, as an animated GIF.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "machine/framebuffer.hpp"
#include "run/gif_clip.hpp"

namespace wh {

class ClipCapture {
 public:
  ClipCapture(std::int64_t from, std::int64_t to, std::unique_ptr<GifWriter> writer = nullptr)
      : from_(from), to_(to), gif_(std::move(writer)) {}

  // The picture of poll `poll`'s frame, shown at `seconds` of game time. The poll after the
  // last ends the clip's last picture. Throws std::runtime_error.
  void see(std::int64_t poll, const Framebuffer& picture, double seconds);
  // Whether any of its pictures came.
  bool started() const { return gif_.pictures() > 0; }
  // The GIF, its last picture ended by the poll after it or, when the game ended first, at
  // `seconds`, given at least the time the picture before it had. Throws std::runtime_error.
  std::string finish(double seconds);

 private:
  std::int64_t from_, to_;
  GifClip gif_;
  std::optional<double> end_;
  double last_ = 0.0, lastLength_ = 0.0;
};

}  // namespace wh
