// The cost of a picture in true pixels at the largest scale a terminal gets (8x, 2560x1600),
// beside the common 3x3 and 5x6, whatever sizes the terminal reports: each encoder's whole
// picture, and a frame's change from one picture to the next with every pixel changed (the
// most a frame can send). The figure is the time a picture holds the game's loop.
#include <benchmark/benchmark.h>

#include <string>

#include "frontends/terminal/pixels/pixel_painter.hpp"
#include "frontends/terminal/pixels/pixel_placement.hpp"

namespace wh::terminal {
namespace {

// Every colour, in runs of different lengths; `shift` moves every run.
Framebuffer patterned(int shift) {
  Framebuffer picture;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      picture.set(x, y, static_cast<std::uint8_t>(((x + shift) / (1 + y % 5) + y / 3) % 16));
  return picture;
}

// The picture as a terminal of 10x20-pixel cells just large enough for the scale places it.
PixelPlacement scaled(int scaleX, int scaleY) {
  const PixelGeometry cells{kScreenWidth * scaleX / 10, kScreenHeight * scaleY / 20, 10, 20,
                            0, 0, false};
  return placePixels(cells, scaleX == scaleY).value();
}

// Arguments: the protocol, the scale across, the scale down; whole pictures or changes.
void paintPictures(benchmark::State& state, bool whole) {
  const auto protocol = static_cast<PixelProtocol>(state.range(0));
  const PixelPlacement placement = scaled(static_cast<int>(state.range(1)),
                                          static_cast<int>(state.range(2)));
  if (placement.scaleX != state.range(1) || placement.scaleY != state.range(2)) {
    state.SkipWithError("the placement has another scale");
    return;
  }
  const Framebuffer pictures[2] = {patterned(0), patterned(1)};
  PixelPainter painter(protocol);
  painter.place(placement);
  std::string out;
  painter.paint(pictures[1], out);
  std::size_t bytes = 0;
  int next = 0;
  for (auto _ : state) {
    out.clear();
    if (whole) painter.invalidate();
    painter.paint(pictures[next], out);
    next ^= 1;
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) /
                                               static_cast<double>(state.iterations()));
}

void BM_WholePicture(benchmark::State& state) { paintPictures(state, true); }
void BM_ChangedPicture(benchmark::State& state) { paintPictures(state, false); }

void scales(benchmark::internal::Benchmark* b) {
  for (const PixelProtocol protocol :
       {PixelProtocol::SixelLayered, PixelProtocol::Sixel, PixelProtocol::Kitty})
    for (const auto& [x, y] : {std::pair{3, 3}, std::pair{5, 6},
                               std::pair{kMaxPixelScale, kMaxPixelScale}})
      b->Args({static_cast<long>(protocol), x, y});
  b->ArgNames({"protocol", "x", "y"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WholePicture)->Apply(scales);
BENCHMARK(BM_ChangedPicture)->Apply(scales);

}  // namespace
}  // namespace wh::terminal
