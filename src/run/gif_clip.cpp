#include "run/gif_clip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace wh {
namespace {

// The 16 colours, then the transparent one: index 16 of the map's 32.
constexpr int kTransparent = 16;

GifWriter::ColourMap colourMap() {
  GifWriter::ColourMap map{};
  std::copy(kPalette.begin(), kPalette.end(), map.begin());
  return map;
}

// The smallest area that holds every pixel in which the two pictures differ; none when they
// are the same.
GifArea changed(const Framebuffer& before, const Framebuffer& after) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (before.at(x, y) == after.at(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GifClip::GifClip(std::unique_ptr<GifWriter> writer) : writer_(writer ? std::move(writer) : makeGifWriter()) {}
GifClip::~GifClip() = default;
GifClip::GifClip(GifClip&&) noexcept = default;
GifClip& GifClip::operator=(GifClip&&) noexcept = default;

int GifClip::delayUntil(double seconds) {
  // Delays are whole hundredths of a second: each picture ends at its time rounded, so that
  // the delays add up to the clip's game time.
  const double since = std::max(0.0, seconds - start_) * 100.0;
  const std::int64_t end = std::isfinite(since) ? std::llround(std::min(since, 1e15)) : shownCentiseconds_;
  const std::int64_t delay = std::clamp<std::int64_t>(end - shownCentiseconds_, 0, 65535);
  shownCentiseconds_ += delay;
  return static_cast<int>(delay);
}

void GifClip::add(const Framebuffer& picture, double seconds) {
  if (added_ == 0) {
    writer_->begin(kWidth, kHeight, colourMap());
    start_ = seconds;
  } else {
    emit(*waiting_, delayUntil(seconds));
  }
  if (!waiting_) waiting_ = std::make_unique<Framebuffer>();
  *waiting_ = picture;
  ++added_;
}

std::string GifClip::finish(double seconds) {
  if (added_ == 0) throw std::runtime_error("the clip has no picture");
  emit(*waiting_, delayUntil(seconds));
  return writer_->end();
}

void GifClip::emit(const Framebuffer& picture, int centiseconds) {
  const bool first = !canvas_;
  GifArea area{0, 0, kScreenWidth, kScreenHeight};
  if (!first) {
    area = changed(*canvas_, picture);
    // A picture like the last still takes its time, as one transparent pixel.
    if (area.width == 0) area = {0, 0, 1, 1};
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(area.width * kScale * area.height * kScale));
  auto out = pixels.begin();
  for (int y = area.top; y < area.top + area.height; ++y) {
    const auto row = out;
    for (int x = area.left; x < area.left + area.width; ++x) {
      const std::uint8_t colour = picture.at(x, y);
      const bool same = !first && canvas_->at(x, y) == colour;
      out = std::fill_n(out, kScale, same ? kTransparent : colour);
    }
    for (int k = 1; k < kScale; ++k) out = std::copy(row, row + area.width * kScale, out);
  }
  writer_->picture(centiseconds, first ? -1 : kTransparent,
                   {area.left * kScale, area.top * kScale, area.width * kScale, area.height * kScale}, pixels);
  if (first) canvas_ = std::make_unique<Framebuffer>();
  *canvas_ = picture;
}

}  // namespace wh
