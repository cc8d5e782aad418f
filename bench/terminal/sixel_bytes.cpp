// The game's sixel encoder beside Debian's libsixel, on the pictures of a whole game (the
// script given, played headless), each pixel drawn 3x3 (960x600, where a 100x32 terminal of
// 10x20 cells puts it):
//   whole pictures   every STRIDE-th picture (default 10) encoded whole by both, each image
//                    decoded again and checked to show the picture pixel for pixel;
//   changed pictures each picture as the terminal sends it in play, only the pixels that
//                    changed since the last (xterm's layered sixel), beside libsixel's whole
//                    frame for the same picture, which is all libsixel can send.
// libsixel is given the palette exactly (an 8-bit palette image, no dithering). Prints bytes
// and time a picture for each. Built by CMake (walkerhunt_bench_sixel), run by
// scripts/bench-sixel:  walkerhunt_bench_sixel SCRIPT [STRIDE]
#include <sixel.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/headless_front_end.hpp"
#include "frontends/terminal/pixels/pixel_painter.hpp"
#include "frontends/terminal/pixels/pixel_placement.hpp"
#include "frontends/terminal/pixels/sixel_encoder.hpp"
#include "run/play_game.hpp"
#include "run/script.hpp"
#include "frontends/terminal/pixels/sixel_decoder.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using wh::Framebuffer;
namespace term = wh::terminal;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every picture the game showed, one a poll.
std::vector<Framebuffer> picturesOf(const wh::Script& script) {
  std::vector<Framebuffer> pictures;
  wh::HeadlessFrontEnd frontEnd;
  wh::SessionOptions session;
  session.script = &script;
  session.pictures = [&](std::int64_t, const Framebuffer& picture) { pictures.push_back(picture); };
  wh::playGame(frontEnd, session);
  return pictures;
}

// libsixel's encoder for 8-bit palette images of the game's 16 colours.
class Libsixel {
 public:
  explicit Libsixel(const term::PixelPlacement& placement)
      : width_(placement.width()), height_(placement.height()), scaleX_(placement.scaleX),
        scaleY_(placement.scaleY), indices_(static_cast<std::size_t>(width_ * height_)) {
    if (SIXEL_FAILED(sixel_output_new(&output_, &Libsixel::collect, &bytes_, nullptr)) ||
        SIXEL_FAILED(sixel_dither_new(&dither_, 16, nullptr)))
      throw std::runtime_error("libsixel: cannot start");
    unsigned char palette[16 * 3];
    for (int i = 0; i < 16; ++i) {
      palette[i * 3] = static_cast<unsigned char>(wh::kPalette[i] >> 16);
      palette[i * 3 + 1] = static_cast<unsigned char>(wh::kPalette[i] >> 8);
      palette[i * 3 + 2] = static_cast<unsigned char>(wh::kPalette[i]);
    }
    sixel_dither_set_palette(dither_, palette);
    sixel_dither_set_pixelformat(dither_, SIXEL_PIXELFORMAT_PAL8);
    sixel_dither_set_diffusion_type(dither_, SIXEL_DIFFUSE_NONE);
  }
  ~Libsixel() {
    sixel_dither_unref(dither_);
    sixel_output_unref(output_);
  }
  Libsixel(const Libsixel&) = delete;
  Libsixel& operator=(const Libsixel&) = delete;

  // The picture as libsixel takes it: one palette index a terminal pixel.
  void prepare(const Framebuffer& picture) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        indices_[static_cast<std::size_t>(y * width_ + x)] = picture.at(x / scaleX_, y / scaleY_);
  }
  // The prepared picture's image, whole.
  const std::string& encode() {
    bytes_.clear();
    if (SIXEL_FAILED(sixel_encode(indices_.data(), width_, height_, 8, dither_, output_)))
      throw std::runtime_error("libsixel: the picture was not encoded");
    return bytes_;
  }

 private:
  static int collect(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
    return size;
  }
  int width_, height_, scaleX_, scaleY_;
  std::vector<unsigned char> indices_;
  std::string bytes_;
  sixel_output_t* output_ = nullptr;
  sixel_dither_t* dither_ = nullptr;
};

// The pixels in `stream` that differ from the picture drawn at `placement`; every image's
// pixels count, the last one set winning. -1 when the stream holds no image.
long wrongPixels(const std::string& stream, const Framebuffer& picture,
                 const term::PixelPlacement& placement, int originX, int originY) {
  const auto images = term::testing::decodeSixels(stream);
  if (images.empty()) return -1;
  std::vector<int> shown(static_cast<std::size_t>(placement.width() * placement.height()), -1);
  for (const auto& image : images)
    for (const auto& [at, rgb] : image.pixels) {
      const int x = at.first - originX, y = at.second - originY;
      if (x >= 0 && y >= 0 && x < placement.width() && y < placement.height())
        shown[static_cast<std::size_t>(y * placement.width() + x)] = term::testing::nearestPaletteIndex(rgb);
    }
  long wrong = 0;
  for (int y = 0; y < placement.height(); ++y)
    for (int x = 0; x < placement.width(); ++x)
      wrong += shown[static_cast<std::size_t>(y * placement.width() + x)] !=
               picture.at(x / placement.scaleX, y / placement.scaleY);
  return wrong;
}

}  // namespace

int main(int argc, char** argv) {
  const long stride = argc == 3 ? std::atol(argv[2]) : 10;
  if (argc < 2 || argc > 3 || stride < 1) {
    std::fprintf(stderr, "usage: walkerhunt_bench_sixel SCRIPT [STRIDE]\n");
    return 2;
  }
  try {
    const wh::Script script = wh::readScriptFile(argv[1]);
    const std::vector<Framebuffer> pictures = picturesOf(script);
    const auto placement = term::placePixels({.columns = 100, .rows = 32, .cellWidth = 10, .cellHeight = 20}, false);
    if (!placement || placement->scaleX != 3 || placement->scaleY != 3 || pictures.size() < 20) {
      std::fprintf(stderr, "walkerhunt_bench_sixel: no 3x3 picture or too few pictures\n");
      return 1;
    }
    Libsixel libsixel(*placement);

    // Whole pictures, every stride-th: both encoders, each image checked.
    const std::vector<bool> allBands(static_cast<std::size_t>(term::sixelBands(*placement)), true);
    double ours = 0, theirs = 0, oursTime = 0, theirsTime = 0;
    long wholes = 0, wrong = 0;
    // Timed first, apart from the checks, the best of three passes.
    for (int pass = 0; pass < 3; ++pass) {
      double oursPass = 0, theirsPass = 0;
      for (std::size_t i = 0; i < pictures.size(); i += static_cast<std::size_t>(stride)) {
        std::string out;
        auto start = Clock::now();
        term::appendSixel(pictures[i], *placement, allBands, out);
        oursPass += secondsSince(start);
        libsixel.prepare(pictures[i]);
        start = Clock::now();
        libsixel.encode();
        theirsPass += secondsSince(start);
      }
      if (pass == 0 || oursPass < oursTime) oursTime = oursPass;
      if (pass == 0 || theirsPass < theirsTime) theirsTime = theirsPass;
    }
    for (std::size_t i = 0; i < pictures.size(); i += static_cast<std::size_t>(stride), ++wholes) {
      std::string out;
      term::appendSixel(pictures[i], *placement, allBands, out);
      libsixel.prepare(pictures[i]);
      const std::string& lib = libsixel.encode();
      ours += static_cast<double>(out.size());
      theirs += static_cast<double>(lib.size());
      const long oursWrong = wrongPixels(out, pictures[i], *placement, placement->left, placement->top);
      const long theirsWrong = wrongPixels(lib, pictures[i], *placement, 0, 0);
      if (oursWrong != 0 || theirsWrong != 0) {
        std::fprintf(stderr, "picture %zu: %ld pixels wrong in ours, %ld in libsixel's\n", i, oursWrong,
                     theirsWrong);
        ++wrong;
      }
    }

    // Every picture as the terminal sends it in play (after the first, whole), beside
    // libsixel's whole frame of it.
    term::PixelPainter painter(term::PixelProtocol::SixelLayered);
    painter.place(*placement);
    std::string first;
    painter.paint(pictures[0], first);
    double changed = 0, changedTime = 0, frames = 0, framesTime = 0;
    long sent = 0;
    for (std::size_t i = 1; i < pictures.size(); ++i) {
      if (pictures[i] == pictures[i - 1]) continue;  // the terminal is sent nothing then
      std::string out;
      auto start = Clock::now();
      painter.paint(pictures[i], out);
      changedTime += secondsSince(start);
      libsixel.prepare(pictures[i]);
      start = Clock::now();
      frames += static_cast<double>(libsixel.encode().size());
      framesTime += secondsSince(start);
      changed += static_cast<double>(out.size());
      ++sent;
    }

    std::printf("sixel at 3x3 (960x600), %zu pictures of %s\n", pictures.size(), argv[1]);
    std::printf("  whole pictures (%4ld)               ours %8.0f bytes %6.3f ms   libsixel %8.0f bytes %6.3f ms"
                "   bytes ours/libsixel %.2f\n",
                wholes, ours / static_cast<double>(wholes), 1000 * oursTime / static_cast<double>(wholes),
                theirs / static_cast<double>(wholes), 1000 * theirsTime / static_cast<double>(wholes), ours / theirs);
    std::printf("  pictures drawn pixel for pixel      %ld of %ld\n", wholes - wrong, wholes);
    std::printf("  changed pictures (%4ld, as sent)    ours %8.0f bytes %6.3f ms   libsixel %8.0f bytes %6.3f ms"
                " (whole frames)   libsixel/ours %.1f\n",
                sent, changed / static_cast<double>(sent), 1000 * changedTime / static_cast<double>(sent),
                frames / static_cast<double>(sent), 1000 * framesTime / static_cast<double>(sent), frames / changed);
    return wrong == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "walkerhunt_bench_sixel: %s\n", error.what());
    return 1;
  }
}
